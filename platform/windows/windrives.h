#pragma once

#include "platform/drives.h"

#include <QList>

#include <functional>
#include <utility>

class CommandRunner;

// What the Win32 volume calls report of one drive; the fields it could not read stay unset.
struct WinDriveInfo {
    QString root; // "C:\"
    unsigned driveType = 0;
    bool haveSpace = false;
    quint64 freeBytes = 0;
    quint64 totalBytes = 0;
    QString fileSystem;
    QString volumeName;
};

namespace windrives {

// The drive record of one drive, in the shape the drive list has always had.
DriveRecord record(const WinDriveInfo &info);
// The bytes of every file under the folder and its sub-folders, -1 when it is missing or
// unreadable.
qint64 folderBytes(const QString &folder);
// "C:" for "C", "c:" or "C:\", empty for anything that is not a drive letter.
QString driveId(const QString &drive);

} // namespace windrives

// The drives of Windows: the volume API for the list, nircmd.exe for emptying bins.
class WinDrives : public Drives {
public:
    using Query = std::function<QList<WinDriveInfo>()>;
    // query: queryWinDrives on Windows.
    WinDrives(CommandRunner &runner, Query query) : m_runner(runner), m_query(std::move(query)) {}

    QList<DriveRecord> list() override;
    qint64 recycleBinSize(const QString &deviceId) override;
    QString emptyRecycleBin(const QString &deviceId) override;
    QString emptyAllRecycleBins() override;

private:
    CommandRunner &m_runner;
    Query m_query;
};

// The drives the system reports, in letter order; defined by the Win32 side.
QList<WinDriveInfo> queryWinDrives();
