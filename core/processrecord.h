#pragma once

#include <QString>

// One running process as the process lists show it.
struct ProcessRecord {
    QString imageName;
    QString pid;
    QString windowTitle;
    // Working set in KB.
    qint64 memoryKb = 0;
    // When the process started, in the system's own units; empty where the listing has none.
    // With the PID it tells a process from a later one that got the same id.
    QString startTime;

    bool operator==(const ProcessRecord &) const = default;
};
