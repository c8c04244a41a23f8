#include "support/accesscheck.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QWidget>

namespace {

bool operable(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

QString groupTitle(const QWidget *w) {
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(p))
            return group->title().remove(QLatin1Char('&'));
        if (p->isWindow())
            break;
    }
    return {};
}

QString describe(const QWidget *w, const QString &name) {
    const QString tip = w->accessibleDescription().section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("%1 \"%2\"%3")
        .arg(QString::fromLatin1(w->metaObject()->className()), name,
             tip.isEmpty() ? QString() : QStringLiteral(" (tip: %1)").arg(tip));
}

} // namespace

QStringList accessibilityFaults(QWidget *window) {
    QStringList faults;
    QHash<QString, const QWidget *> byName;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face || !operable(face->role()) || face->object() != w)
            continue;
        const QString name = face->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            faults << QStringLiteral("no name: ") + describe(w, name);
            continue;
        }
        const QString group = groupTitle(w);
        if (!group.isEmpty() && name == group) {
            faults << QStringLiteral("named by its group: ") + describe(w, name);
            continue;
        }
        // A drop-down read as the item it shows says nothing of what is chosen there.
        if (qobject_cast<const QComboBox *>(w) &&
            name == face->text(QAccessible::Value).trimmed()) {
            faults << QStringLiteral("named by its value: ") + describe(w, name);
            continue;
        }
        // The text field of a drop-down or a spin box is read as part of it.
        const QWidget *owner = w->parentWidget();
        if (qobject_cast<const QComboBox *>(owner) || qobject_cast<const QAbstractSpinBox *>(owner))
            continue;
        if (const QWidget *other = byName.value(name)) {
            faults << QStringLiteral("same name as %1: ").arg(describe(other, name)) +
                          describe(w, name);
            continue;
        }
        byName.insert(name, w);
    }
    return faults;
}
