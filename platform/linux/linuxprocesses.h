#pragma once

#include "platform/processes.h"

#include <QHash>

// Processes from /proc: the name of the executable (the short comm name where the link cannot
// be read), the window title through the desktop's _NET_WM_PID where X is there, the resident
// memory; ending with signals. By name only the user's own processes are ended; never the init
// process, this program or the processes it runs under.
class LinuxProcesses : public Processes {
public:
    QList<ProcessRecord> list() override;
    std::optional<ProcessRecord> find(const QString &pid) override;
    QStringList systemNames() const override;
    QString executablePath(const QString &pid) override;
    QString endByName(const QString &imageName, bool withChildren) override;
    QString endByPid(const QString &pid, bool withChildren) override;
};

namespace linuxprocesses {

// The record of one /proc entry, nullopt for a process that is gone or a kernel thread.
// titles maps process ids to the titles of their windows.
std::optional<ProcessRecord> readProcess(qint64 pid, const QHash<qint64, QString> &titles = {});
// The titles of the top-level windows of the X display in DISPLAY, by the _NET_WM_PID of each
// window; empty without a display.
QHash<qint64, QString> windowTitles();
// Ends a process and, with withChildren, its descendants, children first. Empty text or the
// failure.
QString endTree(qint64 pid, bool withChildren);

} // namespace linuxprocesses
