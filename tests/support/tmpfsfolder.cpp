#include "support/tmpfsfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#ifdef __linux__

namespace {

QString options(qint64 bytes) {
    return QStringLiteral("size=%1,mode=0755").arg(bytes);
}

} // namespace

TmpfsFolder::TmpfsFolder(qint64 bytes) : m_bytes(bytes) {
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray where = QFile::encodeName(m_dir.path());
    const QByteArray data = options(bytes).toLatin1();
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, data.constData()) != 0) {
        m_why = QStringLiteral("mounting a tmpfs is not allowed here (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

TmpfsFolder::~TmpfsFolder() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString TmpfsFolder::file(const QString &name) const {
    return QDir(m_dir.path()).filePath(name);
}

bool TmpfsFolder::setReadOnly(bool readOnly) {
    if (!m_mounted)
        return false;
    const QByteArray data = options(m_bytes).toLatin1();
    unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV;
    if (readOnly)
        flags |= MS_RDONLY;
    return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags,
                   data.constData()) == 0;
}

qint64 TmpfsFolder::fill(const QString &name) {
    const int fd = ::open(QFile::encodeName(file(name)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    static const QByteArray block(4096, 'x');
    qint64 total = 0;
    // Whole blocks first, then single bytes into what a partly used block leaves.
    for (qsizetype chunk : {block.size(), qsizetype(1)}) {
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), static_cast<size_t>(chunk));
            if (n <= 0)
                break;
            total += n;
        }
    }
    ::close(fd);
    return total;
}

#else

TmpfsFolder::TmpfsFolder(qint64 bytes)
    : m_bytes(bytes), m_why(QStringLiteral("a tmpfs needs Linux")) {}
TmpfsFolder::~TmpfsFolder() = default;
QString TmpfsFolder::file(const QString &name) const {
    return QDir(m_dir.path()).filePath(name);
}
bool TmpfsFolder::setReadOnly(bool) {
    return false;
}
qint64 TmpfsFolder::fill(const QString &) {
    return -1;
}

#endif
