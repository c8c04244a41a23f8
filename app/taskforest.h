#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <span>

// One task as the task tree shows it.
struct TreeTask {
    qint64 id = 0;
    qint64 parent = 0;
    QString name;
    QString describe;
    int kind = 0;
    double start_time = 0;
    qint64 period = 0;
    qint64 timec = 1;
    int status = 0;
    qint64 after_time = 0;
};

// Every task of task.db, read with one query and arranged as the tree lists them: the future
// main tasks (start_time later than now), soonest first, then the expired ones, oldest first,
// each followed by its children ordered by start_time then after_time, depth first. A task
// whose parent is not reachable from a main task is not listed.
struct TaskForest {
    bool ok = false;
    QString error;
    QList<TreeTask> tasks; // in start_time, after_time, id order
    QList<int> roots;      // indexes into tasks

    // Indexes into tasks of the children of a task, in order.
    std::span<const int> childrenOf(qint64 parentId) const {
        const auto it = childRange.constFind(parentId);
        if (it == childRange.cend())
            return {};
        return std::span<const int>(childIndexes.constData() + it->first, it->second);
    }

    // The children of every parent side by side; a parent's run starts at its first index.
    QList<int> childIndexes;
    QHash<qint64, std::pair<int, int>> childRange; // parent id -> first index, count
};

TaskForest readTaskForest(double now);
