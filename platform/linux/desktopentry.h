#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reading and writing freedesktop.org desktop entry files (autostart entries, file-type
// handlers).
namespace desktopentry {

// One argument of an Exec value: quoted when it holds a reserved character, and "%" written as
// "%%" so it is not taken as a field code.
QString quoteExecArgument(const QString &argument);
QString buildExec(const QStringList &arguments);
// The arguments of an Exec value (already unescaped); field codes such as %f are dropped.
// Returns false in ok when the quoting is broken.
QStringList splitExec(const QString &exec, bool *ok = nullptr);

// The escapes of string values (\s \n \t \r \\).
QString escapeValue(const QString &value);
QString unescapeValue(const QString &value);

// The keys of one group, values unescaped; empty when the group is missing.
QMap<QString, QString> readGroup(const QString &fileContent,
                                 const QString &group = QStringLiteral("Desktop Entry"));

} // namespace desktopentry
