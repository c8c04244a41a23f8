#pragma once

#include "core/processrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The running processes of the desktop.
class Processes {
public:
    virtual ~Processes() = default;
    // Every process the user may see, in the system's order.
    virtual QList<ProcessRecord> list() = 0;
    // The record of one process, nullopt when no process has that id.
    virtual std::optional<ProcessRecord> find(const QString &pid) = 0;
    // Image names of the system's own processes, which the lists leave out.
    virtual QStringList systemNames() const = 0;
    // Full path of the executable of a process, empty when unknown.
    virtual QString executablePath(const QString &pid) = 0;
    // Ends by force every process of that image name the user may end; with withChildren their
    // child trees too. Empty text or the failure; no process of that name is no failure.
    virtual QString endByName(const QString &imageName, bool withChildren) = 0;
    // Ends by force the process with that id, with withChildren its child tree too. Empty text
    // or the failure.
    virtual QString endByPid(const QString &pid, bool withChildren) = 0;
};
