#pragma once

#include "core/actionresult.h"

#include <QList>
#include <QString>

struct Services;

// Empties the recycle bin of one drive, or of every drive for ALL_DRIVES.
ActionResult emptybin(const Services &services, const QString &drive);

// One fixed disk as the drive table shows it.
struct FixedDrive {
    QString deviceId;
    QString volumeName;
    QString fileSystem;
    qint64 size = 0;
    qint64 freeSpace = 0;
};

// The fixed disks of the system, in the order it reports them.
QList<FixedDrive> fixedDrives(const Services &services);
// The bytes the drive's bin holds, -1 when there is none or it cannot be read. Safe to call
// from worker threads.
qint64 recycleBinBytes(const Services &services, const QString &drive);
