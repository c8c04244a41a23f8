#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

class QWidget;

// Exit status of a start refused because the folder named by --home cannot be written.
inline constexpr int INT_EXIT_UNWRITABLE_HOME = 2;

// Fixes the program folder for this start and tells the user what they must know: an explicit
// folder that cannot be written (on err and in a message box), or where the data lives when
// the program folder cannot be written. 0 to go on, otherwise the status to exit with.
int fixStartFolders(const QString &executablePath, const QString &explicitHome,
                    std::FILE *err = stderr, QWidget *parent = nullptr);

// The arguments a later start (at login) needs to find the same data: the --home folder given
// to this start, made absolute, since a session starts programs in another working folder.
QStringList restartArguments(const QString &explicitHome);
