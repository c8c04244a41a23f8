#include "core/logjournal.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <QtEndian>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr quint32 FILE_MAGIC = 0x564c4a31; // "VLJ1"
constexpr quint32 ROW_MAGIC = 0x564c5257;  // "VLRW"
constexpr int HEADER_SIZE = 8;
constexpr int ROW_HEAD_SIZE = 10; // magic, length, checksum
// Room for the rows that may wait (about a hundred bytes each), kept while the disk has it.
constexpr qint64 RESERVED_BYTES = 4 << 20;
constexpr qint64 SMALLEST_RESERVE = 64 << 10;
constexpr quint32 LARGEST_ROW = 16 << 20;

bool writeAll(int fd, const QByteArray &bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
#ifdef _WIN32
        const int n = ::_write(fd, bytes.constData() + done, unsigned(bytes.size() - done));
#else
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
#endif
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool syncFile(int fd) {
#ifdef _WIN32
    return ::_commit(fd) == 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

bool cutTo(int fd, qint64 size) {
#ifdef _WIN32
    return ::_chsize_s(fd, size) == 0 && ::_lseeki64(fd, size, SEEK_SET) == size;
#else
    return ::ftruncate(fd, size) == 0 && ::lseek(fd, size, SEEK_SET) == size;
#endif
}

int openFile(const QString &path, bool create) {
#ifdef _WIN32
    const int flags = _O_RDWR | _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT : 0);
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()), flags, _S_IREAD | _S_IWRITE);
#else
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    return ::open(QFile::encodeName(path).constData(), flags, 0600);
#endif
}

QByteArray header(quint32 serial) {
    QByteArray h(HEADER_SIZE, '\0');
    qToBigEndian(FILE_MAGIC, h.data());
    qToBigEndian(serial, h.data() + 4);
    return h;
}

} // namespace

LogJournal::~LogJournal() {
    if (m_fd >= 0)
#ifdef _WIN32
        ::_close(m_fd);
#else
        ::close(m_fd);
#endif
}

QList<LogJournal::Row> LogJournal::open(const QString &path) {
    close();
    m_path = path;
    QList<Row> rows;
    QFile file(path);
    if (!file.exists()) {
        // Made now, while the disk has room for it.
        create();
        return rows;
    }
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QByteArray bytes = file.readAll();
    file.close();
    qint64 at = 0;
    if (bytes.size() >= HEADER_SIZE && qFromBigEndian<quint32>(bytes.constData()) == FILE_MAGIC) {
        m_serial = qFromBigEndian<quint32>(bytes.constData() + 4);
        at = HEADER_SIZE;
        // Rows up to the first one that is not whole: the program may have ended mid-write.
        while (at + ROW_HEAD_SIZE <= bytes.size()) {
            const char *head = bytes.constData() + at;
            const quint32 length = qFromBigEndian<quint32>(head + 4);
            if (qFromBigEndian<quint32>(head) != ROW_MAGIC || length > LARGEST_ROW ||
                at + ROW_HEAD_SIZE + length > bytes.size())
                break;
            const QByteArray payload = bytes.mid(at + ROW_HEAD_SIZE, length);
            if (qChecksum(payload) != qFromBigEndian<quint16>(head + 8))
                break;
            QDataStream in(payload);
            in.setVersion(QDataStream::Qt_6_0);
            Row row;
            in >> row.statement >> row.values;
            if (in.status() != QDataStream::Ok)
                break;
            rows.append(row);
            at += ROW_HEAD_SIZE + length;
        }
    }
    m_fd = openFile(path, false);
    if (m_fd < 0)
        return rows;
    if (at == 0) {
        // Not a journal of ours, or torn in its header: nothing in it can be read back.
        create();
        return rows;
    }
    m_rows = int(rows.size());
    m_end = at;
    cutTo(m_fd, m_end);
    reserve();
    return rows;
}

bool LogJournal::create() {
    if (m_fd < 0) {
        m_fd = openFile(m_path, true);
        if (m_fd < 0)
            return false;
    }
    m_serial = QRandomGenerator::system()->bounded(1u, 1u << 30);
    m_rows = 0;
    m_end = 0;
    if (!cutTo(m_fd, 0) || !writeAll(m_fd, header(m_serial)) || !syncFile(m_fd))
        return false;
    m_end = HEADER_SIZE;
    reserve();
    return true;
}

void LogJournal::reserve() {
#if defined(__linux__)
    // Blocks held beyond the end, so rows can still be appended once the disk is full.
    // On a small disk, as much of it as there is.
    for (qint64 bytes = RESERVED_BYTES; bytes >= SMALLEST_RESERVE; bytes /= 2)
        if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, m_end, bytes) == 0)
            break;
#endif
}

bool LogJournal::append(const Row &row) {
    if (m_path.isEmpty())
        return false;
    if (m_fd < 0 && !create())
        return false;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << row.statement << row.values;
    QByteArray record(ROW_HEAD_SIZE, '\0');
    qToBigEndian(ROW_MAGIC, record.data());
    qToBigEndian(quint32(payload.size()), record.data() + 4);
    qToBigEndian(quint16(qChecksum(payload)), record.data() + 8);
    record += payload;
    if (!writeAll(m_fd, record) || !syncFile(m_fd)) {
        // A part of the row may have gone out; the next row starts where this one did.
        cutTo(m_fd, m_end);
        return false;
    }
    m_end += record.size();
    ++m_rows;
    return true;
}

void LogJournal::clear() {
    if (m_fd >= 0)
        create();
}

void LogJournal::close() {
    if (m_fd < 0)
        return;
#ifdef _WIN32
    ::_close(m_fd);
#else
    ::close(m_fd);
#endif
    m_fd = -1;
    if (m_rows == 0)
        QFile::remove(m_path);
    m_rows = 0;
    m_end = 0;
}

int LogJournal::mark() const {
    return int((m_serial + quint32(m_rows)) & 0x7fffffffu);
}
