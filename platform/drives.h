#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One drive, with the texts the drive list shows (byte counts as decimal texts; a value the
// system does not report is empty). MediaType "12" marks a fixed disk.
struct DriveRecord {
    QString description;
    QString deviceId;
    QString fileSystem;
    QString freeSpace;
    QString mediaType;
    QString size;
    QString volumeName;
    bool operator==(const DriveRecord &) const = default;
};

inline const QString DRIVE_FIXED_DISK = QStringLiteral("12");

// The local drives and their recycle bins.
class Drives {
public:
    virtual ~Drives() = default;
    virtual QList<DriveRecord> list() = 0;
    // The bytes the bin of a drive holds, -1 when it has none or it cannot be read. Called from
    // worker threads.
    virtual qint64 recycleBinSize(const QString &deviceId) = 0;
    // Empties the bin of one drive: an empty text, or the failure as the user reads it.
    virtual QString emptyRecycleBin(const QString &deviceId) = 0;
    // Empties the bins of every drive.
    virtual QString emptyAllRecycleBins() = 0;
};
