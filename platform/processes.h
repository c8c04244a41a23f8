#pragma once

#include <QList>
#include <QString>

// One running process as the process lists show it.
struct ProcessRecord {
    QString imageName;
    QString pid;
    QString windowTitle;
    // Working set in KB.
    qint64 memoryKb = 0;
};

// The running processes of the desktop.
class Processes {
public:
    virtual ~Processes() = default;
    virtual QList<ProcessRecord> list() = 0;
    // Full path of the executable of a process, empty when unknown.
    virtual QString executablePath(const QString &pid) = 0;
    // Ends by force the process with that id, or every process of that image name when the name
    // is given; with withChildren their child trees too. Empty text or the failure.
    virtual QString end(const QString &imageName, const QString &pid, bool withChildren) = 0;
};
