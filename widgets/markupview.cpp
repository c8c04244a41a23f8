#include "widgets/markupview.h"

#include "widgets/childof.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/statusline.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Keeps runs apart even when two of them look the same.
constexpr int RunProperty = QTextFormat::UserProperty + 0x3a1;
// What a shown picture was made from, so that writing the text back names the same file.
constexpr int ImageHrefProperty = QTextFormat::UserProperty + 0x3a2;
constexpr int ImageWidthProperty = QTextFormat::UserProperty + 0x3a3;
constexpr int ImageHeightProperty = QTextFormat::UserProperty + 0x3a4;

UrlOpener &openerSlot() {
    static UrlOpener slot;
    return slot;
}

void openInBrowser(const QString &href) {
    QDesktopServices::openUrl(QUrl::fromUserInput(href));
}

// Hand cursor over links and a left click opens the link under the mouse, for editable and
// read-only boxes alike.
class LinkHandler : public QObject {
public:
    explicit LinkHandler(QTextEdit *box) : QObject(box), m_box(box) {
        box->viewport()->installEventFilter(this);
        box->viewport()->setMouseTracking(true);
        if (auto *browser = qobject_cast<QTextBrowser *>(box)) {
            browser->setOpenLinks(false);
            browser->setOpenExternalLinks(false);
        }
    }
    UrlOpener opener;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::MouseMove: {
            const auto *me = static_cast<QMouseEvent *>(e);
            const bool over = !m_box->anchorAt(me->position().toPoint()).isEmpty();
            m_box->viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::IBeamCursor);
            break;
        }
        case QEvent::Leave:
            m_box->viewport()->setCursor(Qt::IBeamCursor);
            break;
        case QEvent::MouseButtonPress: {
            const auto *me = static_cast<QMouseEvent *>(e);
            m_pressed = me->button() == Qt::LeftButton ? m_box->anchorAt(me->position().toPoint())
                                                       : QString();
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *me = static_cast<QMouseEvent *>(e);
            const QString href = me->button() == Qt::LeftButton
                                     ? m_box->anchorAt(me->position().toPoint())
                                     : QString();
            const bool open = !href.isEmpty() && href == m_pressed;
            m_pressed.clear();
            if (open) {
                const UrlOpener run = opener ? opener : urlOpener();
                run(href);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QTextEdit *m_box;
    QString m_pressed;
};

LinkHandler *linkHandler(QTextEdit *box) {
    auto *h = directChildOf<LinkHandler>(box);
    return h ? h : new LinkHandler(box);
}

constexpr int MAX_IMAGE_SIDE = 4096;
// The side of the empty place a picture that cannot be loaded leaves where no box is known.
constexpr int INT_EMPTY_PLACE = 16;

void insertImageItem(QTextCursor &cursor, const markup::Item &item, int width, int height,
                     QList<QImage> &images) {
    const auto w = markup::parseWholeNumber(item.attribute(QStringLiteral("width")));
    const auto h = markup::parseWholeNumber(item.attribute(QStringLiteral("height")));
    if (w && h) {
        // A typed size far beyond any screen would freeze the window or exhaust memory.
        width = std::min(*w, MAX_IMAGE_SIDE);
        height = std::min(*h, MAX_IMAGE_SIDE);
    }
    const QString href = item.attribute(QStringLiteral("href"));
    const QImage img = loadImageRaw(href, width, height);
    if (!img.isNull()) {
        insertTextImage(cursor, img);
        images.append(img);
    } else {
        // Without a box the place is one line's square, so the text shows where it was.
        if (width <= 0 || height <= 0)
            width = height = INT_EMPTY_PLACE;
        QImage blank(width, height, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        insertTextImage(cursor, blank);
    }
    QTextCursor placed(cursor);
    placed.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    markTextImage(placed, href, w && h ? *w : 0, w && h ? *h : 0);
}

QString familyOf(const QTextCharFormat &f) {
    const QStringList families = f.fontFamilies().toStringList();
    for (const QString &family : families) {
        if (!family.isEmpty())
            return family;
    }
    return QString();
}

} // namespace

void markTextImage(QTextCursor &selection, const QString &href, int width, int height) {
    QTextCharFormat mark;
    mark.setProperty(ImageHrefProperty, href);
    if (width > 0 && height > 0) {
        mark.setProperty(ImageWidthProperty, width);
        mark.setProperty(ImageHeightProperty, height);
    }
    selection.mergeCharFormat(mark);
}

UrlOpener urlOpener() {
    const UrlOpener &o = openerSlot();
    return o ? o : UrlOpener(openInBrowser);
}

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener old = urlOpener();
    openerSlot() = std::move(opener);
    return old;
}

QTextCharFormat charFormatFor(const markup::CharStyle &style, unsigned int rgb) {
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(rgb));
    f.setFontFamilies(fontFamiliesFor(style.family));
    f.setFontPointSize(style.size);
    if (style.bold)
        f.setFontWeight(QFont::Bold);
    if (style.underline)
        f.setFontUnderline(true);
    if (style.italic)
        f.setFontItalic(true);
    return f;
}

markup::CharStyle charStyleOf(const QTextCharFormat &f) {
    markup::CharStyle s;
    const QString family = familyOf(f);
    if (!family.isEmpty())
        s.family = family;
    if (f.fontPointSize() > 0)
        s.size = static_cast<int>(std::lround(f.fontPointSize()));
    s.bold = f.fontWeight() > QFont::Medium;
    s.underline = f.fontUnderline();
    s.italic = f.fontItalic();
    if (f.foreground().style() != Qt::NoBrush)
        s.color = f.foreground().color().name(QColor::HexRgb);
    return s;
}

QList<QImage> textWidgetInsertText(QTextEdit *box, const QString &text, int maxFont, int minFont,
                                   int width, int height, int disabled, const UrlOpener &opener) {
    QList<QImage> images;
    if (!box)
        return images;
    box->setReadOnly(false);
    box->clear();
    LinkHandler *links = linkHandler(box);
    links->opener = opener;
    QTextCursor cursor(box->document());
    int serial = 0;
    for (const markup::Item &item : markup::parse(text)) {
        switch (item.kind) {
        case markup::ItemKind::Text:
            cursor.insertText(item.text, QTextCharFormat());
            break;
        case markup::ItemKind::Image:
            insertImageItem(cursor, item, width, height, images);
            break;
        case markup::ItemKind::Link: {
            QTextCharFormat f;
            f.setForeground(QColor(QStringLiteral("#0000FF")));
            f.setFontUnderline(true);
            f.setAnchor(true);
            f.setAnchorHref(item.attribute(QStringLiteral("href")));
            f.setProperty(RunProperty, ++serial);
            cursor.insertText(item.text, f);
            break;
        }
        case markup::ItemKind::Format: {
            const auto resolved = markup::resolveFormat(item, minFont, maxFont);
            QTextCharFormat f;
            if (resolved)
                f = charFormatFor(resolved->style, resolved->rgb);
            f.setProperty(RunProperty, ++serial);
            cursor.insertText(item.text, f);
            break;
        }
        case markup::ItemKind::Break:
            break;
        }
    }
    box->setReadOnly(disabled == 1);
    return images;
}

QString getFormatText(const QTextDocument *document) {
    QList<markup::Run> runs;
    if (!document)
        return QString();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        markup::CharStyle last;
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            QString t = fragment.text();
            if (format.isImageFormat()) {
                const QString href = format.stringProperty(ImageHrefProperty);
                if (!href.isEmpty()) {
                    markup::Run picture;
                    picture.image = href;
                    picture.imageWidth = format.intProperty(ImageWidthProperty);
                    picture.imageHeight = format.intProperty(ImageHeightProperty);
                    // One fragment may hold several pictures of the same file.
                    for (qsizetype n = t.count(QChar::ObjectReplacementCharacter); n > 0; --n)
                        runs.append(picture);
                }
                continue;
            }
            t.remove(QChar::ObjectReplacementCharacter);
            t.replace(QChar::LineSeparator, QLatin1Char('\n'));
            if (t.isEmpty())
                continue;
            last = charStyleOf(format);
            any = true;
            markup::Run run{t, last};
            if (format.isAnchor())
                run.href = format.anchorHref();
            runs.append(run);
        }
        if (block.next().isValid())
            runs.append({QStringLiteral("\n"), any ? last : charStyleOf(block.charFormat())});
    }
    return markup::write(runs);
}
