#pragma once

#include "core/taskexchange.h"

#include <QString>

// What one command of the command line asks, in the form the running program is handed it.
struct CommandRequest {
    enum class Kind { List, Export, Import, Run, Start, Stop };
    Kind kind = Kind::List;
    QString file;    // export and import: an absolute path
    qint64 task = 0; // export: the main task (0 all); run, start, stop: the task
};

// What a command prints and the status it exits with.
struct CommandAnswer {
    int status = 0;
    QString out; // on stdout
    QString err; // on stderr
};

inline constexpr int INT_EXIT_FAILED = 1;
inline constexpr int INT_EXIT_USAGE = 2;

// The kind values of an imported task decoded as its runs decode them.
taskexchange::KindValuesCheck kindValuesCheck();

// One line per task in the tree's order: id, parent id, kind, status, start time (local ISO
// 8601, or a sub-task's delay as an ISO 8601 duration), name; separated by tabs.
CommandAnswer listTasks(double now);
// The list, export and import commands on the databases; the others are for the running
// program only.
CommandAnswer performOnDatabases(const CommandRequest &request, double now);

// The status line's report of an import or export.
QString importedReport(int count);
QString exportedReport(int count, const QString &file);
// The report of stopping tasks.
QString cancelledReport(int cancelled);
