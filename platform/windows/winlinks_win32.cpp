#include "platform/windows/winlinks.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <string>

QString WinLinks::openLink(const QString &link) {
    // The shell may hand the link to an extension that needs COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring target = link.toStdWString();
    const auto code = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (SUCCEEDED(com))
        CoUninitialize();
    if (code <= 32)
        return QStringLiteral("【打开链接】无法打开“%1”（错误 %2）").arg(link).arg(code);
    return QString();
}
