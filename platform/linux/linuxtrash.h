#pragma once

#include "platform/drives.h"

#include <QStringList>

// The freedesktop.org trash on Linux. A drive is a mount point; its bins are the home trash
// ($XDG_DATA_HOME/Trash) when the data home lives on it, and its own top-level trash folders
// ($top/.Trash/$uid under a sticky $top/.Trash, and $top/.Trash-$uid). Emptying removes files/ and
// info/ directly, because "gio trash --empty" reports success without gvfs and empties nothing.
class LinuxTrash : public Drives {
public:
    // The writable local block-device mounts.
    QList<DriveRecord> list() override;
    // The space the bins' files/ take on disk, as du counts it.
    qint64 recycleBinSize(const QString &deviceId) override;
    QString emptyRecycleBin(const QString &deviceId) override;
    QString emptyAllRecycleBins() override;

    // The bin folders of the mount point that exist and are not symbolic links.
    static QStringList binFolders(const QString &mountPoint);
    // The mount point itself, cleaned, or empty when nothing is mounted there.
    static QString mountPointOf(const QString &deviceId);

private:
    QString emptyBins(const QString &mountPoint);
};
