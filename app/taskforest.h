#pragma once

#include "core/treeorder.h"

#include <QList>
#include <QString>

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

// Every task of task.db, read with one query and arranged as the tree lists them (TreeOrder).
struct TaskForest : TreeOrder {
    bool ok = false;
    QString error;
    QList<TreeTask> tasks; // in start_time, after_time, id order
};

TaskForest readTaskForest(double now);
