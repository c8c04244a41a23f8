#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One drive, with the texts the drive list shows (byte counts as decimal texts; a value the
// system does not report is empty).
struct DriveRecord {
    QString description;
    QString deviceId;
    QString fileSystem;
    QString freeSpace;
    QString mediaType;
    QString size;
    QString volumeName;
};

// The local drives and the places of their recycle bins.
class Drives {
public:
    virtual ~Drives() = default;
    virtual QList<DriveRecord> list() = 0;
    // The folders that hold the deleted files of a drive.
    virtual QStringList recycleBinFolders(const QString &deviceId) = 0;
};
