#include "platform/windows/windrives.h"

#include <windows.h>

QList<WinDriveInfo> queryWinDrives() {
    QList<WinDriveInfo> out;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i)))
            continue;
        WinDriveInfo info;
        info.root = QString(QChar(u'A' + i)) + QStringLiteral(":\\");
        const std::wstring root = info.root.toStdWString();
        info.driveType = GetDriveTypeW(root.c_str());
        ULARGE_INTEGER freeToCaller, total, totalFree;
        if (GetDiskFreeSpaceExW(root.c_str(), &freeToCaller, &total, &totalFree)) {
            info.haveSpace = true;
            info.freeBytes = totalFree.QuadPart;
            info.totalBytes = total.QuadPart;
        }
        wchar_t volume[MAX_PATH + 1] = {};
        wchar_t fileSystem[MAX_PATH + 1] = {};
        if (GetVolumeInformationW(root.c_str(), volume, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                  fileSystem, MAX_PATH + 1)) {
            info.volumeName = QString::fromWCharArray(volume);
            info.fileSystem = QString::fromWCharArray(fileSystem);
        }
        out.append(info);
    }
    return out;
}
