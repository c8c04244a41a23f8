#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder that is a small file system of its own, for tests that need a full disk or a
// folder that nobody may write, root included. Mounting needs the right to mount (root or
// CAP_SYS_ADMIN); where that is not allowed, mounted() is false and why() says so, and the test
// skips with that text.
class TmpfsFolder {
public:
    explicit TmpfsFolder(qint64 bytes);
    ~TmpfsFolder();
    TmpfsFolder(const TmpfsFolder &) = delete;
    TmpfsFolder &operator=(const TmpfsFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;

    // Remounts the file system read-only or writable again.
    bool setReadOnly(bool readOnly);

    // Fills the free space with the file name until no byte is left; the file's size.
    qint64 fill(const QString &name);

private:
    QTemporaryDir m_dir;
    qint64 m_bytes;
    bool m_mounted = false;
    QString m_why;
};
