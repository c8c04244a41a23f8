#include "platform/filesystemops.h"

#include <windows.h>

namespace fsops {

bool renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to,
                     std::error_code &ec) {
    ec.clear();
    // Without MOVEFILE_REPLACE_EXISTING the call fails when the new name is taken.
    if (::MoveFileExW(from.c_str(), to.c_str(), 0))
        return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        ec = std::make_error_code(std::errc::file_exists);
    else
        ec = std::error_code(static_cast<int>(error), std::system_category());
    return false;
}

bool syncToDisk(const std::filesystem::path &path, std::error_code &ec) {
    ec.clear();
    // Folder entries are written through by NTFS; only files need the flush.
    if (std::filesystem::is_directory(path))
        return true;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ec = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
        return false;
    }
    const bool ok = ::FlushFileBuffers(file) != 0;
    if (!ok)
        ec = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    ::CloseHandle(file);
    return ok;
}

} // namespace fsops
