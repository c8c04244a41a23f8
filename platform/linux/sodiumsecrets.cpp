#include "platform/linux/sodiumsecrets.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString mark = QStringLiteral("sec1:");
const QString windowsMark = QStringLiteral("dpapi1:");

QString keyError(const QString &why) {
    return QStringLiteral("授权码密钥文件不可用：") + why;
}

// The whole key from an open descriptor.
QByteArray readAll(int fd) {
    QByteArray out(crypto_secretbox_KEYBYTES + 1, '\0');
    qsizetype got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, static_cast<size_t>(out.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    out.truncate(got);
    return out;
}

} // namespace

QString SodiumSecrets::defaultKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vellorin/secret.key");
}

SodiumSecrets::SodiumSecrets(const QString &keyFile) : m_keyFile(keyFile) {}

QString SodiumSecrets::loadKey(bool create) {
    if (!m_key.isEmpty())
        return QString();
    if (sodium_init() < 0)
        return keyError(QStringLiteral("加密库初始化失败"));
    const QByteArray path = QFile::encodeName(m_keyFile);
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && create) {
        const QString folder = QFileInfo(m_keyFile).absolutePath();
        if (!QDir().mkpath(folder))
            return keyError(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QByteArray key(crypto_secretbox_KEYBYTES, '\0');
        randombytes_buf(key.data(), static_cast<size_t>(key.size()));
        // A new file only, owner-only from its first byte.
        const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out >= 0) {
            const bool written = ::write(out, key.constData(), static_cast<size_t>(key.size())) ==
                                 static_cast<ssize_t>(key.size());
            const bool synced = ::fsync(out) == 0;
            ::close(out);
            sodium_memzero(key.data(), static_cast<size_t>(key.size()));
            if (!written || !synced) {
                ::unlink(path.constData());
                return keyError(m_keyFile);
            }
        } else if (errno != EEXIST) {
            return keyError(m_keyFile);
        }
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0)
        return errno == ENOENT ? keyError(QStringLiteral("密钥文件不存在，请重新输入授权码"))
                               : keyError(m_keyFile);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        ::close(fd);
        return keyError(QStringLiteral("密钥文件的权限不安全：") + m_keyFile);
    }
    QByteArray key = readAll(fd);
    ::close(fd);
    if (key.size() != crypto_secretbox_KEYBYTES)
        return keyError(QStringLiteral("密钥文件已损坏：") + m_keyFile);
    m_key = key;
    return QString();
}

SecretResult SodiumSecrets::protect(const QString &clear) {
    QMutexLocker lock(&m_mutex);
    const QString failed = loadKey(true);
    if (!failed.isEmpty())
        return {false, {}, failed};
    const QByteArray plain = clear.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    return {true, mark + QString::fromLatin1(sealed.toBase64()), {}};
}

SecretResult SodiumSecrets::unprotect(const QString &stored) {
    if (stored.startsWith(windowsMark))
        return {false, {}, QStringLiteral("授权码由其他电脑保护，请重新输入授权码")};
    // Written by an earlier version: a clear code, kept until it is saved again.
    if (!stored.startsWith(mark))
        return {true, stored, {}};
    QMutexLocker lock(&m_mutex);
    const QString failed = loadKey(false);
    if (!failed.isEmpty())
        return {false, {}, failed};
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(mark.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray sealed = decoded.decoded;
    const QString broken = QStringLiteral("授权码无法解密，请重新输入授权码");
    if (!decoded || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {false, {}, broken};
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    QByteArray plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return {false, {}, broken};
    return {true, QString::fromUtf8(plain), {}};
}
