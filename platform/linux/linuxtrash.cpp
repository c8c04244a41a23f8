#include "platform/linux/linuxtrash.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

const QString STR_BIN_LABEL = QStringLiteral("【清空回收站】");

QString dataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

// The mount that holds a path, found from its nearest existing ancestor.
QString rootOf(QString path) {
    while (!QFileInfo::exists(path) && path != QStringLiteral("/"))
        path = QFileInfo(path).path();
    const QStorageInfo storage(path);
    return storage.isValid() ? QDir::cleanPath(storage.rootPath()) : QString();
}

bool realFolder(const QString &path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// A shared top-level trash counts only with the sticky bit, so that no other user can have
// planted it.
bool stickyFolder(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (st.st_mode & S_ISVTX);
}

// Disk usage of a tree as du counts it: allocated blocks of every entry, each inode once,
// symbolic links not followed.
qint64 diskUsage(const QString &top, QSet<std::pair<quint64, quint64>> &seen) {
    qint64 total = 0;
    auto add = [&](const QString &path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return;
        if (st.st_nlink > 1 && !S_ISDIR(st.st_mode)) {
            const std::pair<quint64, quint64> key{quint64(st.st_dev), quint64(st.st_ino)};
            if (seen.contains(key))
                return;
            seen.insert(key);
        }
        total += qint64(st.st_blocks) * 512;
    };
    add(top);
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    return total;
}

// Removes everything inside the folder, keeping the folder; the entries that stayed.
QStringList emptyFolder(const QString &folder) {
    QStringList failed;
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(path).removeRecursively()
                                                                 : QFile::remove(path);
        if (!removed)
            failed.append(path);
    }
    return failed;
}

} // namespace

QString LinuxTrash::mountPointOf(const QString &deviceId) {
    if (deviceId.isEmpty() || !QDir::isAbsolutePath(deviceId))
        return QString();
    const QString clean = QDir::cleanPath(deviceId);
    if (!realFolder(clean))
        return QString();
    return rootOf(clean) == clean ? clean : QString();
}

QStringList LinuxTrash::binFolders(const QString &mountPoint) {
    QStringList out;
    const QString home = dataHome() + QStringLiteral("/Trash");
    if (rootOf(dataHome()) == mountPoint && realFolder(home))
        out.append(home);
    const QString uid = QString::number(::getuid());
    const QString top = mountPoint == QStringLiteral("/") ? QString() : mountPoint;
    const QString shared = top + QStringLiteral("/.Trash");
    if (stickyFolder(shared) && realFolder(shared + QLatin1Char('/') + uid))
        out.append(shared + QLatin1Char('/') + uid);
    const QString own = top + QStringLiteral("/.Trash-") + uid;
    if (realFolder(own))
        out.append(own);
    return out;
}

QList<DriveRecord> LinuxTrash::list() {
    QList<DriveRecord> out;
    QSet<QString> roots;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || s.isReadOnly() || !s.device().startsWith("/dev/"))
            continue;
        const QString root = QDir::cleanPath(s.rootPath());
        if (roots.contains(root))
            continue;
        roots.insert(root);
        DriveRecord r;
        r.description = QStringLiteral("本地固定磁盘");
        r.deviceId = root;
        r.fileSystem = QString::fromUtf8(s.fileSystemType());
        r.freeSpace = QString::number(s.bytesFree());
        r.mediaType = DRIVE_FIXED_DISK;
        r.size = QString::number(s.bytesTotal());
        r.volumeName = s.name();
        out.append(r);
    }
    return out;
}

qint64 LinuxTrash::recycleBinSize(const QString &deviceId) {
    const QString mount = mountPointOf(deviceId);
    if (mount.isEmpty())
        return -1;
    const QStringList bins = binFolders(mount);
    qint64 total = 0;
    bool any = false;
    QSet<std::pair<quint64, quint64>> seen;
    for (const QString &bin : bins) {
        const QString files = bin + QStringLiteral("/files");
        if (!realFolder(files) || !QFileInfo(files).isReadable())
            continue;
        any = true;
        total += diskUsage(files, seen);
    }
    return any ? total : -1;
}

QString LinuxTrash::emptyBins(const QString &mountPoint) {
    QStringList failed;
    for (const QString &bin : binFolders(mountPoint)) {
        for (const char *part : {"files", "info"}) {
            const QString folder = bin + QLatin1Char('/') + QLatin1String(part);
            if (realFolder(folder))
                failed += emptyFolder(folder);
        }
        // The cached sizes of trashed folders describe what is gone now.
        const QString sizes = bin + QStringLiteral("/directorysizes");
        if (QFileInfo::exists(sizes) && !QFile::remove(sizes))
            failed.append(sizes);
    }
    if (failed.isEmpty())
        return QString();
    return STR_BIN_LABEL + QStringLiteral("无法删除：") + failed.join(QStringLiteral("、"));
}

QString LinuxTrash::emptyRecycleBin(const QString &deviceId) {
    const QString mount = mountPointOf(deviceId);
    if (mount.isEmpty())
        return STR_BIN_LABEL + QStringLiteral("驱动器“%1”未挂载").arg(deviceId);
    return emptyBins(mount);
}

QString LinuxTrash::emptyAllRecycleBins() {
    QStringList errors;
    QSet<QString> roots;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(s.rootPath());
        if (!s.isValid() || roots.contains(root))
            continue;
        roots.insert(root);
        const QString error = emptyBins(root);
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors.join(QLatin1Char('\n'));
}
