#pragma once

#include "core/taskrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Task trees carried between data folders in a file: UTF-8 JSON
// {"format": "vellorin-tasks", "version": 1, "tasks": [...]}, each task an object with the
// stored fields by their column names and its sub-tasks in "children", in the tree's order.
// Ids are not in the file; parents are given by nesting. The mail kind's code is sealed for one
// user on one PC: it is never written and never read.
namespace taskexchange {

inline const QString STR_FORMAT = QStringLiteral("vellorin-tasks");
inline constexpr int INT_VERSION = 1;
// Deepest tree a file holds, in levels (a main task alone is one level). Qt's JSON reader stops
// at 1024 nested values, two per level.
inline constexpr int INT_MAX_DEPTH = 500;
inline constexpr qint64 INT_MAX_FILE_BYTES = 32LL * 1024 * 1024;
inline constexpr int INT_MAX_TASKS = 200000;
// Longest text of one field, in characters.
inline constexpr qsizetype INT_MAX_TEXT = 1024 * 1024;

// The error text of the decoder the runs use for a kind's five values, empty when they decode.
using KindValuesCheck = std::function<QString(int kind, const QStringList &kindValues)>;

// One task of a file, in file order (depth first); parent indexes an earlier task, -1 for a main
// task. The row's id and parent are not used.
struct FileTask {
    TaskRow row;
    int parent = -1;
};

struct ReadResult {
    QList<FileTask> tasks;
    QString error; // in Chinese, naming the task by its path of names
    bool ok() const { return error.isEmpty(); }
};

// Reads and checks a whole file: format, version, depth, size, every kind and every task's
// values. One bad task refuses the whole file.
ReadResult readTasks(const QByteArray &bytes, const KindValuesCheck &check);
// The same for a file on disk, read no further than the size bound.
ReadResult readTaskFile(const QString &path, const KindValuesCheck &check);

struct WriteResult {
    QByteArray bytes;
    int count = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The file of every task of task.db (mainTaskId 0) or of one main task's tree, with main tasks
// ordered against now as the tree lists them.
WriteResult writeTasks(qint64 mainTaskId, double now);
WriteResult exportTaskFile(const QString &path, qint64 mainTaskId, double now);

struct ImportResult {
    int count = 0;
    QList<qint64> ids;     // the new ids, in file order
    QList<qint64> mainIds; // those of the main tasks
    QList<TaskRow> rows;   // the stored rows, with their ids and parents, in file order
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Appends the tasks to task.db in one transaction, with new ids and parents remapped.
ImportResult storeTasks(const QList<FileTask> &tasks);
// Reads, checks and stores a file; nothing is stored unless all of it is good.
ImportResult importTaskFile(const QString &path, const KindValuesCheck &check);

// A mail task's parameter1 (account|code) with the code left out.
QString sealedCodeRemoved(const QString &parameter1);

} // namespace taskexchange
