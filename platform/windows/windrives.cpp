#include "platform/windows/windrives.h"

#include "platform/windows/nircmd.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace windrives {
namespace {

// GetDriveType's codes and the media types the drive list has always shown for them.
QString mediaType(unsigned driveType) {
    switch (driveType) {
    case 2: // removable
        return QStringLiteral("11");
    case 3: // fixed
        return DRIVE_FIXED_DISK;
    default:
        return QString();
    }
}

QString description(unsigned driveType) {
    switch (driveType) {
    case 2:
        return QStringLiteral("可移动磁盘");
    case 3:
        return QStringLiteral("本地固定磁盘");
    case 4:
        return QStringLiteral("网络连接");
    case 5:
        return QStringLiteral("CD-ROM 光盘");
    case 6:
        return QStringLiteral("RAM 磁盘");
    default:
        return QString();
    }
}

} // namespace

QString driveId(const QString &drive) {
    static const QRegularExpression letter(QStringLiteral("^([A-Za-z]):?\\\\?$"));
    const QRegularExpressionMatch m = letter.match(drive.trimmed());
    if (!m.hasMatch())
        return QString();
    return m.captured(1).toUpper() + QLatin1Char(':');
}

DriveRecord record(const WinDriveInfo &info) {
    DriveRecord r;
    r.description = description(info.driveType);
    r.deviceId = driveId(info.root);
    r.fileSystem = info.fileSystem;
    r.mediaType = mediaType(info.driveType);
    if (info.haveSpace) {
        r.freeSpace = QString::number(info.freeBytes);
        r.size = QString::number(info.totalBytes);
    }
    r.volumeName = info.volumeName;
    return r;
}

qint64 folderBytes(const QString &folder) {
    const QFileInfo top(folder);
    if (!top.isDir() || !top.isReadable())
        return -1;
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace windrives

QList<DriveRecord> WinDrives::list() {
    QList<DriveRecord> out;
    for (const WinDriveInfo &info : m_query())
        out.append(windrives::record(info));
    return out;
}

qint64 WinDrives::recycleBinSize(const QString &deviceId) {
    const QString id = windrives::driveId(deviceId);
    if (id.isEmpty())
        return -1;
    return windrives::folderBytes(id + QStringLiteral("\\$RECYCLE.BIN"));
}

QString WinDrives::emptyRecycleBin(const QString &deviceId) {
    const QString id = windrives::driveId(deviceId);
    // Never a bare "emptybin": that would empty the bins of every drive.
    if (id.isEmpty())
        return QStringLiteral("【清空回收站】驱动器“%1”无效").arg(deviceId);
    return nircmdEffect(m_runner, nircmd::emptyBin(id));
}

QString WinDrives::emptyAllRecycleBins() {
    return nircmdEffect(m_runner, nircmd::emptyBin(QString()));
}
