#pragma once

#include "core/guihost.h"

#include <QHash>
#include <QList>
#include <QString>

// How long a run came late, in the largest two units that are not zero: "1小时5分", "40秒".
QString lateText(qint64 lateNs);

// "计算机休眠期间有N个任务延迟执行：…" naming each run's task and how late it came; a task whose
// name is not known is named by its number. Past a few names the rest are counted.
QString lateRunsText(const QList<LateRun> &runs, const QHash<qint64, QString> &names);

// The names of the runs' tasks, read from the task list.
QHash<qint64, QString> lateRunNames(const QList<LateRun> &runs);
