#include "fakes/fakedrives.h"

QList<DriveRecord> FakeDrives::list() {
    return drives;
}
qint64 FakeDrives::recycleBinSize(const QString &deviceId) {
    return binSizes.value(deviceId, -1);
}
QString FakeDrives::emptyRecycleBin(const QString &deviceId) {
    const QString error = record(QStringLiteral("emptyRecycleBin"), {deviceId});
    return driveErrors.value(deviceId, error);
}
QString FakeDrives::emptyAllRecycleBins() {
    return record(QStringLiteral("emptyAllRecycleBins"));
}
