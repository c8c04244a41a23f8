#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// Root, whom permission bits do not stop; never on Windows.
inline bool runningAsRoot() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// Files and folders under a root for the file-kind tests.
namespace filetree {

inline void write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry under root, sorted: "dir/" for a folder, "file=content" for a file, "link->target"
// for a symbolic link.
inline QStringList snapshot(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink())
            out.append(rel + QStringLiteral("->") + info.symLinkTarget());
        else if (info.isDir())
            out.append(rel + QLatin1Char('/'));
        else
            out.append(rel + QLatin1Char('=') + QString::fromUtf8(read(info.filePath())));
    }
    out.sort();
    return out;
}

// Runs a program with its arguments; true when it exited with 0.
inline bool run(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A tmpfs of the given size mounted on path for the object's life. ok() is false where
// mounting is refused (no root, a container without the right).
class TmpfsMount {
public:
    TmpfsMount(const QString &path, const QString &size) : m_path(path) {
        QDir().mkpath(path);
        m_ok = runningAsRoot() &&
               run(QStringLiteral("mount"),
                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path});
    }
    ~TmpfsMount() {
        if (m_ok)
            run(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool ok() const { return m_ok; }
    bool makeReadOnly() const {
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path});
    }

private:
    QString m_path;
    bool m_ok = false;
};

// A folder on another file system than base: a tmpfs of the given size mounted inside base where
// that is allowed, else a temporary folder in /dev/shm when that is a file system of its own.
class OtherFileSystem {
public:
    OtherFileSystem(const QString &base, const QString &size)
        : m_mount(base + QStringLiteral("/other"), size) {
        if (m_mount.ok()) {
            m_path = base + QStringLiteral("/other");
            return;
        }
        struct stat here {};
        struct stat shm {};
        if (::stat(base.toLocal8Bit().constData(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 &&
            here.st_dev != shm.st_dev) {
            m_shm = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/vellorin-XXXXXX"));
            if (m_shm->isValid())
                m_path = m_shm->path();
        }
    }

    bool ok() const { return !m_path.isEmpty(); }
    // Only a mounted tmpfs has the size asked for.
    bool sized() const { return m_mount.ok(); }
    QString path() const { return m_path; }

private:
    TmpfsMount m_mount;
    std::unique_ptr<QTemporaryDir> m_shm;
    QString m_path;
};

} // namespace filetree
