#include "widgets/accessnames.h"

#include "core/statusmarkers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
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

#ifndef Q_OS_WIN
// Qt reads a drop-down on Linux by the item it shows, which says nothing of what is chosen
// there; here it is read by its own name or its label, the item being its value. Where it has
// neither, the item still names it.
class LabelledComboAccessible : public QAccessibleWidget {
public:
    explicit LabelledComboAccessible(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString label = QAccessibleWidget::text(t);
            return label.isEmpty() ? value() : label;
        }
        if (t == QAccessible::Value)
            return value();
        return QAccessibleWidget::text(t);
    }
    // The list comes first, as in Qt's own reading, then the text field of an editable one.
    int childCount() const override { return 1 + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        return QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child && child->object() == box()->view())
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + 1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QString value() const {
        return box()->isEditable() && box()->lineEdit() ? box()->lineEdit()->text()
                                                        : box()->currentText();
    }
};

QAccessibleInterface *labelledCombo(const QString &className, QObject *object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new LabelledComboAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

#endif

// Installed once the application has put Qt's own readings in place (the last factory
// installed is asked first). A drop-down read before then, as one is while it is filled, keeps
// Qt's reading until that is dropped.
void readDropDownsByLabel(QWidget *control = nullptr) {
#ifndef Q_OS_WIN
    if (!QCoreApplication::instance())
        return;
    QAccessible::installFactory(labelledCombo);
    auto *box = qobject_cast<QComboBox *>(control);
    if (!box)
        return;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
    if (face && !dynamic_cast<LabelledComboAccessible *>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
#else
    (void)control;
#endif
}

} // namespace

void nameByTip(QWidget *control, const QString &plainTipText) {
    readDropDownsByLabel(control);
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
    for (QComboBox *box : root->findChildren<QComboBox *>())
        readDropDownsByLabel(box);
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    // Controls that read the same (two "单位" fields, two "浏览" buttons) are told apart by what
    // their tips say they are for.
    QHash<QString, QList<QWidget *>> same;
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
            button && button->text().remove(QLatin1Char('&')).trimmed().size() > 1) {
            same[button->text().remove(QLatin1Char('&')).trimmed()].append(w);
            continue;
        }
        const QString text = labelText(label);
        if (!text.isEmpty()) {
            w->setAccessibleName(text);
            w->setProperty(NAMED_BY_TIP, false);
            same[text].append(w);
        }
    }
    for (const QList<QWidget *> &controls : std::as_const(same)) {
        if (controls.size() < 2)
            continue;
        for (QWidget *w : controls) {
            const QString tip = w->accessibleDescription().section(QLatin1Char('\n'), 0, 0);
            if (!tip.trimmed().isEmpty())
                w->setAccessibleName(tip.trimmed());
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
}

void setAccessible(QWidget *control, const QString &name, const QString &desc) {
    readDropDownsByLabel(control);
    control->setAccessibleName(name);
    control->setProperty(NAMED_BY_TIP, false);
    if (!desc.isNull())
        control->setAccessibleDescription(plainTip(desc));
}
