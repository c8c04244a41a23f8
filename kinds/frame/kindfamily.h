#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The kinds one editor serves, with the lists that its kind index selects from: the kind title,
// the help remark and the icon, all in the order of the kinds.
struct KindFamily {
    QList<int> kinds;
    QStringList titles;
    QStringList remarks;
    QStringList icons;

    // The position of the kind in the family, -1 for a kind of another editor.
    int indexOf(int kind) const { return static_cast<int>(kinds.indexOf(kind)); }
    QString title(int index) const { return titles.value(index); }
    QString remark(int index) const { return remarks.value(index); }
    QString icon(int index) const { return icons.value(index, QStringLiteral("unknow.png")); }
};
