#include "platform/windows/winprocesses.h"

#include <windows.h>

#include <iterator>

QString win32ProcessPath(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return QString();
    wchar_t buffer[32768];
    DWORD size = static_cast<DWORD>(std::size(buffer));
    QString path;
    if (QueryFullProcessImageNameW(process, 0, buffer, &size))
        path = QString::fromWCharArray(buffer, static_cast<qsizetype>(size));
    CloseHandle(process);
    return path;
}
