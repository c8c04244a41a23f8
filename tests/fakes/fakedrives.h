#pragma once

#include "fakes/fakerecorder.h"
#include "platform/drives.h"

#include <QHash>

// A scripted drive list and bin sizes; emptying is recorded ("emptyRecycleBin D:",
// "emptyAllRecycleBins") and answers with the drive's scripted error, else the shared one.
class FakeDrives : public Drives, public FakeRecorder {
public:
    QList<DriveRecord> drives;
    // Missing drives measure -1.
    QHash<QString, qint64> binSizes;
    QHash<QString, QString> driveErrors;

    QList<DriveRecord> list() override;
    qint64 recycleBinSize(const QString &deviceId) override;
    QString emptyRecycleBin(const QString &deviceId) override;
    QString emptyAllRecycleBins() override;
};
