#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// The actions of the open kinds. The OS is reached through the launcher, the link opener, the
// command runner and the GUI host's clipboard.

// The longest run time of the timed kinds: 999 days.
inline constexpr qint64 INT_TIMED_RUN_MAX_SECONDS = 999LL * 86400;

// A program (an .exe, or on Linux any executable file) is started and waited for; anything else
// is opened with its associated program and not waited for.
ActionResult openFileRelationApp(const Services &services, const QString &path);
// Starts the command line (or, when programPath is set, that one program), ends it with every
// process it started after interval seconds unless it ended before, and returns once it has
// ended.
ActionResult runShell(const Services &services, qint64 interval, const QString &commandLine,
                      const QString &programPath = QString());
// The text file's content, read in the encoding it was written in.
ActionResult setClipboardTextfile(const Services &services, const QString &path);
ActionResult setClipboardImage(const Services &services, const QString &path);
ActionResult printDocument(const Services &services, const QString &path);

// The open command of a file extension given with its dot, with the file as "%1"; empty when
// none is known.
QString associatedOpenCommand(const Services &services, const QString &extension);

// The command line of a program text and a file: every %1 (quoted or not) becomes the file in
// double quotes, or the quoted file is appended after a blank when there is no %1. The file is
// taken literally; a double quote in it is written """ so that it stays inside its argument.
QString buildTimedCommand(const QString &program, const QString &file);

// The program text and the file of a stored command line: the first double-quoted absolute path
// after a blank is the file, and it becomes "%1" in the program text. Both are empty when there
// is no such path.
struct TimedCommandParts {
    QString program;
    QString file;
};
TimedCommandParts splitTimedCommand(const QString &commandLine);
