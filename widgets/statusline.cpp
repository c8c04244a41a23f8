#include "widgets/statusline.h"

#include "widgets/accessnames.h"

#include "widgets/childof.h"
#include "core/statusmarkers.h"
#include "widgets/deferred.h"
#include "widgets/fonts.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace {

class TagTable : public QObject {
public:
    explicit TagTable(QObject *parent) : QObject(parent) {}
    QHash<QString, QTextCharFormat> formats;
    // Raised by every message; a pending blink step of an older message sees a newer value.
    quint64 generation = 0;
};

TagTable *tagTable(const QTextEdit *area, bool create) {
    auto *table = directChildOf<TagTable>(area);
    if (!table && create)
        table = new TagTable(const_cast<QTextEdit *>(area));
    return table;
}

QTextCharFormat colorFormat(const char *hex) {
    QTextCharFormat f;
    f.setForeground(QColor(QLatin1String(hex)));
    return f;
}

} // namespace

void setTextTag(QTextEdit *area, const QString &tag, const QTextCharFormat &format) {
    tagTable(area, true)->formats.insert(tag, format);
}

QTextCharFormat textTag(const QTextEdit *area, const QString &tag) {
    if (const TagTable *t = tagTable(area, false)) {
        const auto it = t->formats.constFind(tag);
        if (it != t->formats.cend())
            return *it;
    }
    if (tag == STR_TAG_EMPHA1)
        return colorFormat("#FF0000");
    if (tag == STR_TAG_EMPHA2)
        return colorFormat("#0000FF");
    return QTextCharFormat();
}

void insertMarkedText(const QTextEdit *area, QTextCursor &cursor, const QString &text,
                      const QString &defaultTag, bool withinLine) {
    const QTextCharFormat plain = textTag(area, defaultTag);
    for (const auto &run : statusmarkers::split(text, withinLine)) {
        if (run.emphasis == 1)
            cursor.insertText(run.text, textTag(area, STR_TAG_EMPHA1));
        else if (run.emphasis == 2)
            cursor.insertText(run.text, textTag(area, STR_TAG_EMPHA2));
        else
            cursor.insertText(run.text, plain);
    }
}

void insertTextImage(QTextCursor &cursor, const QImage &image) {
    static quint64 serial = 0;
    const QUrl url(QStringLiteral("vellorin-image://%1").arg(++serial));
    cursor.document()->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat f;
    f.setName(url.toString());
    f.setWidth(image.width());
    f.setHeight(image.height());
    cursor.insertImage(f);
}

void announce(QTextEdit *area) {
    // A screen reader is told each new message once; the blinking of the same one is not news.
    const QString said = area->toPlainText().trimmed();
    if (said == area->accessibleDescription())
        return;
    area->setAccessibleDescription(said);
    if (!said.isEmpty() && QAccessible::isActive()) {
        QAccessibleEvent alert(area, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void setStatusContent(QTextEdit *area, const QString &text, const QImage &image,
                      const QString &text2, int clear, const QString &defaultTag, int blink) {
    if (!area)
        return;
    TagTable *table = tagTable(area, true);
    const quint64 generation = ++table->generation;
    if (clear == 1)
        area->clear();
    QTextCursor cursor(area->document());
    cursor.movePosition(QTextCursor::End);
    insertMarkedText(area, cursor, text, defaultTag);
    if (!image.isNull()) {
        insertTextImage(cursor, image);
        insertMarkedText(area, cursor, text2, defaultTag);
    }
    area->setReadOnly(true);
    if (clear != 0 && area->isVisible())
        area->viewport()->repaint();
    announce(area);
    if (blink <= 0)
        return;
    QPointer<QTextEdit> guard(area);
    callLater(area, 1500, [guard, table, generation] {
        if (guard && table->generation == generation)
            guard->clear();
    });
    callLater(area, 2000, [guard, table, generation, text, defaultTag, blink] {
        if (guard && table->generation == generation)
            setStatusContent(guard, text, QImage(), QString(), 1, defaultTag, blink - 1);
    });
}

QString fitName(const QTextEdit *area, const QString &pattern, const QString &name) {
    const QString whole = pattern.arg(name);
    const QWidget *view = area->viewport();
    if (!area->isVisible() || view->width() <= 0)
        return whole;
    QTextDocument measure;
    measure.setDefaultFont(area->font());
    measure.setDefaultTextOption(area->document()->defaultTextOption());
    measure.setDocumentMargin(area->document()->documentMargin());
    measure.setTextWidth(view->width());
    const auto fits = [&](const QString &text) {
        measure.setPlainText(statusmarkers::strip(text));
        return measure.size().height() <= view->height();
    };
    if (fits(whole))
        return whole;
    const auto shortened = [&](qsizetype kept) {
        return pattern.arg(name.left(kept - kept / 2) + QStringLiteral("…") + name.right(kept / 2));
    };
    // The most characters of the name that still let the message fit.
    qsizetype low = 0;
    qsizetype high = name.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(shortened(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return shortened(low);
}

void configureStatusLine(QTextEdit *area, int lines) {
    area->setReadOnly(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFont(makeFont(QStringLiteral("宋体"), 9));
    QPalette pal = area->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    area->setPalette(pal);
    area->document()->setDocumentMargin(2);
    const int lineHeight = QFontMetrics(area->font()).lineSpacing();
    area->setFixedHeight(lines * lineHeight + 2 * 2 + 2 * area->frameWidth() + 2);
    if (area->accessibleName().isEmpty())
        setAccessible(area, QStringLiteral("状态栏"));
}
