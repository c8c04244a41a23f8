#include "core/programfolder.h"

#include "core/diag.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace programfolder {
namespace {

QMutex g_mutex;
QString g_program;
QString g_data;

bool folderWritable(const QString &dir) {
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".vellorin-write-XXXXXX")));
    return probe.open();
}

bool holdsDatabases(const QString &dir) {
    for (const char *name : {"system.db", "task.db", "logs.db"}) {
        if (QFileInfo::exists(QDir(dir).filePath(QLatin1String(name))))
            return true;
    }
    return false;
}

QString userDataFolder() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        data = QDir::home().filePath(QStringLiteral(".local/share/vellorin"));
    QDir().mkpath(data);
    return data;
}

// An installed program keeps its pictures in <prefix>/share/vellorin beside <prefix>/bin; found
// from the executable, so a moved prefix still works. Empty for a build or a copied folder,
// which hold the pictures beside the executable.
QString installedShareFolder(const QString &executableDir) {
    if (executableDir.isEmpty() ||
        QFileInfo(QDir(executableDir).filePath(QStringLiteral("images"))).isDir())
        return QString();
    const QString share = QDir::cleanPath(executableDir + QStringLiteral("/../share/vellorin"));
    return QFileInfo(QDir(share).filePath(QStringLiteral("images"))).isDir() ? share : QString();
}

// The Windows installer leaves its uninstaller beside the program. Such a copy is shared by every
// user of the PC, so each keeps their data in their own folder, even where the program folder
// can be written (an administrator's start).
bool installedWithUninstaller(const QString &executableDir) {
    return !executableDir.isEmpty() &&
           QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("uninstall.exe")));
}

} // namespace

Choice init(const QString &executablePath, const QString &explicitHome) {
    Choice choice;
    const QString real = QFileInfo(executablePath).canonicalFilePath();
    const QString executableDir = real.isEmpty() ? QString() : QFileInfo(real).absolutePath();
    const QString installed = installedShareFolder(executableDir);
    const QString pictures = installed.isEmpty() ? executableDir : installed;
    QString program = pictures;
    QString data;
    if (!explicitHome.isEmpty()) {
        // The user named this folder; the data they expect is there or nowhere.
        if (!QDir().mkpath(explicitHome) || !folderWritable(explicitHome)) {
            choice.ok = false;
            choice.unwritable = QFileInfo(explicitHome).absoluteFilePath();
            diag::write(QStringLiteral("--home %1 cannot be written").arg(choice.unwritable));
            return choice;
        }
        data = QFileInfo(explicitHome).canonicalFilePath();
        program = data;
        // A bare data folder has no pictures of its own; the installed ones are shown instead.
        if (!QFileInfo(QDir(data).filePath(QStringLiteral("images"))).isDir() &&
            !pictures.isEmpty() &&
            QFileInfo(QDir(pictures).filePath(QStringLiteral("images"))).isDir())
            program = pictures;
    }
    if (program.isEmpty())
        program = QDir::currentPath();
    // An installed program's share folder is never the place for one user's tasks.
    if (data.isEmpty())
        data = installed.isEmpty() && !installedWithUninstaller(executableDir) ? program
                                                                               : userDataFolder();

    const QString wanted = data;
    if (!folderWritable(data)) {
        data = userDataFolder();
        choice.unwritable = wanted;
        choice.tellMove = holdsDatabases(wanted) && !holdsDatabases(data);
    }
    setFolders(program, data);
    if (data != wanted)
        diag::write(
            QStringLiteral("folder %1 is not writable; data files go to %2").arg(wanted, data));
    return choice;
}

void setFolders(const QString &programDir, const QString &dataDir) {
    QMutexLocker lock(&g_mutex);
    g_program = programDir;
    g_data = dataDir;
}

QString programFolder() {
    QMutexLocker lock(&g_mutex);
    return g_program.isEmpty() ? QDir::currentPath() : g_program;
}

QString dataFolder() {
    QMutexLocker lock(&g_mutex);
    if (!g_data.isEmpty())
        return g_data;
    return g_program.isEmpty() ? QDir::currentPath() : g_program;
}

bool isFixed() {
    QMutexLocker lock(&g_mutex);
    return !g_data.isEmpty() || !g_program.isEmpty();
}

QString imagesFolder() {
    return QDir(programFolder()).filePath(QStringLiteral("images"));
}

QString programFile(const QString &name) {
    return QDir(programFolder()).filePath(name);
}

QString dataFile(const QString &name) {
    return QDir(dataFolder()).filePath(name);
}

} // namespace programfolder
