#pragma once

#include "core/actionresult.h"
#include "core/processrecord.h"

#include <QList>
#include <QString>

struct Services;
namespace action {
struct KillProcess;
}

// The label of the process kinds' error texts.
inline const QString STR_KILL_LABEL = QStringLiteral("【结束进程】");

// The running processes in the system's order; notSystem leaves out the system's own
// processes, notReplace keeps only the first process of each image name. Empty without a
// process service.
QList<ProcessRecord> getTaskInfos(const Services &services, bool notSystem = true,
                                  bool notReplace = false);
// Full path of the executable of a process, empty when unknown.
QString getProcessPath(const Services &services, const QString &pid);
// The record of one process now, an empty record (no image name) when it is gone.
ProcessRecord findProcess(const Services &services, const QString &pid);

// Ends one process, or every process of one image name. By pid only while the process with
// that id still has the stored image name (and start time, where the system gives one): ids
// are reused, and a task armed long ago must not end a program started since.
ActionResult killProcess(const Services &services, const action::KillProcess &call);
