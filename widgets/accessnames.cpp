#include "widgets/accessnames.h"

#include "core/statusmarkers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool operable(const QWidget *w) {
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

QString labelText(const QLabel *label) {
    if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    QString text = statusmarkers::strip(label->text()).remove(QLatin1Char('&')).trimmed();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The label just before the widget in the layout that holds it, searched from top.
QLabel *labelBefore(QLayout *layout, const QWidget *w) {
    if (!layout)
        return nullptr;
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(w))))
            return label;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const int index = grid->indexOf(const_cast<QWidget *>(w));
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            if (column > 0)
                if (QLayoutItem *item = grid->itemAtPosition(row, column - 1))
                    return qobject_cast<QLabel *>(item->widget());
            return nullptr;
        }
    }
    QWidget *previous = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return qobject_cast<QBoxLayout *>(layout) ? qobject_cast<QLabel *>(previous) : nullptr;
        if (item->widget())
            previous = item->widget();
        else if (item->layout()) {
            if (QLabel *found = labelBefore(item->layout(), w))
                return found;
            previous = nullptr;
        }
    }
    return nullptr;
}

const char *const NAMED_BY_TIP = "vellorinNamedByTip";

} // namespace

void nameByTip(QWidget *control, const QString &plainTipText) {
    control->setAccessibleName(plainTipText.section(QLatin1Char('\n'), 0, 0).trimmed());
    control->setProperty(NAMED_BY_TIP, true);
}

bool isNamedByTip(const QWidget *control) {
    return control->property(NAMED_BY_TIP).toBool();
}

QString plainTip(const QString &markedTip) {
    return statusmarkers::strip(markedTip);
}

void nameControlsByLabels(QWidget *root) {
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!operable(w) || (!w->accessibleName().isEmpty() && !isNamedByTip(w)))
            continue;
        QLabel *label = nullptr;
        for (QLabel *l : labels) {
            if (l->buddy() == w) {
                label = l;
                break;
            }
        }
        if (!label && w->parentWidget()) {
            label = labelBefore(w->parentWidget()->layout(), w);
            if (label && !label->buddy() && !qobject_cast<QAbstractButton *>(w))
                label->setBuddy(w);
        }
        // A button with a text of its own is read by it.
        if (auto *button = qobject_cast<QAbstractButton *>(w);
            button && button->text().remove(QLatin1Char('&')).trimmed().size() > 1)
            continue;
        const QString text = labelText(label);
        if (!text.isEmpty()) {
            w->setAccessibleName(text);
            w->setProperty(NAMED_BY_TIP, false);
        }
    }
    // The text field inside an editable drop-down or a spin box is read as the control.
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        QWidget *owner = edit->parentWidget();
        if (edit->accessibleName().isEmpty() && owner &&
            (qobject_cast<QComboBox *>(owner) || qobject_cast<QAbstractSpinBox *>(owner)) &&
            !owner->accessibleName().isEmpty())
            edit->setAccessibleName(owner->accessibleName());
    }
    // Buttons that show the same word (two "浏览", two "刷新") are told apart by what their tips
    // say they do.
    QHash<QString, QList<QAbstractButton *>> byText;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if ((b->accessibleName().isEmpty() || isNamedByTip(b)) && !b->text().isEmpty())
            byText[b->text().remove(QLatin1Char('&')).trimmed()].append(b);
    }
    for (const QList<QAbstractButton *> &same : std::as_const(byText)) {
        if (same.size() < 2)
            continue;
        for (QAbstractButton *b : same) {
            const QString tip = b->accessibleDescription().section(QLatin1Char('\n'), 0, 0);
            if (!tip.isEmpty())
                b->setAccessibleName(tip.trimmed());
        }
    }
}

void setAccessible(QWidget *control, const QString &name, const QString &desc) {
    control->setAccessibleName(name);
    control->setProperty(NAMED_BY_TIP, false);
    if (!desc.isNull())
        control->setAccessibleDescription(plainTip(desc));
}
