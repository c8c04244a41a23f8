#include "platform/windows/win32registry.h"

#include <windows.h>

#include <vector>

namespace {

HKEY rootKey(RegRoot root) {
    switch (root) {
    case RegRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RegRoot::ClassesRoot:
        break;
    }
    return HKEY_CLASSES_ROOT;
}

QString systemMessage(LONG code) {
    wchar_t *buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = n ? QString::fromWCharArray(buffer, static_cast<int>(n)).trimmed()
                     : QStringLiteral("error %1").arg(code);
    if (buffer)
        LocalFree(buffer);
    return text;
}

std::wstring wide(const QString &s) {
    return s.toStdWString();
}

} // namespace

std::optional<QVariant> Win32Registry::read(RegRoot root, const QString &key, const QString &name,
                                            QString *error) {
    HKEY handle = nullptr;
    LONG rc = RegOpenKeyExW(rootKey(root), wide(key).c_str(), 0, KEY_READ, &handle);
    if (rc != ERROR_SUCCESS) {
        if (error && rc != ERROR_FILE_NOT_FOUND && rc != ERROR_PATH_NOT_FOUND)
            *error = systemMessage(rc);
        return std::nullopt;
    }
    const std::wstring valueName = wide(name);
    DWORD type = 0;
    DWORD size = 0;
    rc = RegQueryValueExW(handle, valueName.c_str(), nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (rc == ERROR_SUCCESS)
        rc = RegQueryValueExW(handle, valueName.c_str(), nullptr, &type, data.data(), &size);
    RegCloseKey(handle);
    if (rc != ERROR_SUCCESS) {
        if (error && rc != ERROR_FILE_NOT_FOUND)
            *error = systemMessage(rc);
        return std::nullopt;
    }
    if (type == REG_DWORD && size >= sizeof(DWORD))
        return QVariant(static_cast<qint64>(*reinterpret_cast<const DWORD *>(data.data())));
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                               static_cast<int>(size / sizeof(wchar_t)));
        while (text.endsWith(QChar(0)))
            text.chop(1);
        return QVariant(text);
    }
    return QVariant(
        QByteArray(reinterpret_cast<const char *>(data.data()), static_cast<int>(size)));
}

bool Win32Registry::write(RegRoot root, const QString &key, const QString &name,
                          const QVariant &data, RegType type, QString *error) {
    HKEY handle = nullptr;
    LONG rc = RegOpenKeyExW(rootKey(root), wide(key).c_str(), 0, KEY_SET_VALUE, &handle);
    if (rc == ERROR_SUCCESS) {
        const std::wstring valueName = wide(name);
        if (type == RegType::DWord) {
            const DWORD value = static_cast<DWORD>(data.toLongLong());
            rc = RegSetValueExW(handle, valueName.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE *>(&value), sizeof(value));
        } else {
            const std::wstring text = wide(data.toString());
            rc = RegSetValueExW(handle, valueName.c_str(), 0,
                                type == RegType::ExpandString ? REG_EXPAND_SZ : REG_SZ,
                                reinterpret_cast<const BYTE *>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        }
        RegCloseKey(handle);
    }
    if (rc != ERROR_SUCCESS && error)
        *error = systemMessage(rc);
    return rc == ERROR_SUCCESS;
}

bool Win32Registry::remove(RegRoot root, const QString &key, const QString &name, QString *error) {
    HKEY handle = nullptr;
    LONG rc = RegOpenKeyExW(rootKey(root), wide(key).c_str(), 0, KEY_SET_VALUE, &handle);
    if (rc == ERROR_FILE_NOT_FOUND)
        return true;
    if (rc == ERROR_SUCCESS) {
        rc = RegDeleteValueW(handle, wide(name).c_str());
        RegCloseKey(handle);
    }
    if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND)
        return true;
    if (error)
        *error = systemMessage(rc);
    return false;
}
