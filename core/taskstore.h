#pragma once

#include "core/taskrecord.h"

#include <QHash>
#include <QList>

#include <optional>

// Writes and reads of task rows and log rows.

bool createTask(const TaskValues &values, qint64 *newId = nullptr);
// base 0 writes all columns but parent; base 1 leaves the five kind values as stored.
bool updateTask(qint64 id, const TaskValues &values, int base = 0);

void addexecuteTaskLogs(qint64 taskId, const QString &name, int kind, int status = 0);
void addErrorLogs(qint64 taskId, const QString &name, int kind, const QString &error);

// The whole row of one task; nullopt when it does not exist. error is set when the read failed.
std::optional<TaskRow> readTask(qint64 id, QString *error = nullptr);
// The enabled children of a task whose result is empty or equals the parent's action value.
QList<TaskRow> readFollowingChildren(qint64 parentId, const QString &actionValue,
                                     bool *ok = nullptr);
// All children of a task ordered by start_time then after_time.
QList<TaskRow> readChildren(qint64 parentId, bool *ok = nullptr);
// Every task of task.db, ordered by start_time, after_time and id.
QList<TaskRow> readAllTasks(bool *ok = nullptr, QString *error = nullptr);

// A main task as the scheduler arms it.
struct DueMainTask {
    qint64 id = 0;
    double startTime = 0;
    qint64 timec = 1;
    QString name;
};
// The enabled main tasks that start after the instant, by start time then id; nullopt (and the
// reason in error) when the read failed.
std::optional<QList<DueMainTask>> readDueMainTasks(double after, QString *error = nullptr);
// The parent of a task (0 for a main task); nullopt for a missing row or a failed read.
std::optional<qint64> readParentOf(qint64 id);
// The parent of every task by id; nullopt when the read failed.
std::optional<QHash<qint64, qint64>> readParentLinks();
