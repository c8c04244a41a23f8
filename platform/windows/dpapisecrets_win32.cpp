#include "platform/windows/dpapisecrets.h"

#include <QByteArray>

#include <windows.h>

#include <wincrypt.h>

#include <dpapi.h>

namespace {

const QString mark = QStringLiteral("dpapi1:");

DATA_BLOB blobOf(QByteArray &bytes) {
    DATA_BLOB b;
    b.pbData = reinterpret_cast<BYTE *>(bytes.data());
    b.cbData = static_cast<DWORD>(bytes.size());
    return b;
}

} // namespace

SecretResult DpapiSecrets::protect(const QString &clear) {
    QByteArray plain = clear.toUtf8();
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"vellorin", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
        return {false, {}, QStringLiteral("授权码加密失败（错误 %1）").arg(GetLastError())};
    const QByteArray sealed(reinterpret_cast<const char *>(out.pbData),
                            static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    return {true, mark + QString::fromLatin1(sealed.toBase64()), {}};
}

SecretResult DpapiSecrets::unprotect(const QString &stored) {
    if (stored.startsWith(QStringLiteral("sec1:")))
        return {false, {}, QStringLiteral("授权码由其他电脑保护，请重新输入授权码")};
    // Written by an earlier version: a clear code, kept until it is saved again.
    if (!stored.startsWith(mark))
        return {true, stored, {}};
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(mark.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {false, {}, QStringLiteral("授权码无法解密，请重新输入授权码")};
    QByteArray sealed = decoded.decoded;
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out))
        return {false, {}, QStringLiteral("授权码无法解密，请重新输入授权码")};
    const QString clear = QString::fromUtf8(reinterpret_cast<const char *>(out.pbData),
                                            static_cast<qsizetype>(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return {true, clear, {}};
}
