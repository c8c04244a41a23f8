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

std::string fileIdentity(const std::filesystem::path &path) {
    // Folders open only with backup semantics; nothing is read or locked.
    HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!ok)
        return {};
    const unsigned long long index =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return std::to_string(info.dwVolumeSerialNumber) + "-" + std::to_string(index);
}

namespace {

// When a process started, in 100 ns units; empty when it cannot be asked.
std::string creationTime(DWORD pid) {
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h)
        return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    const bool ok = ::GetProcessTimes(h, &created, &exited, &kernel, &user) &&
                    ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    if (!ok)
        return {};
    return std::to_string((static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                          created.dwLowDateTime);
}

} // namespace

std::string processStamp() {
    const DWORD pid = ::GetCurrentProcessId();
    return std::to_string(pid) + "-" + creationTime(pid);
}

bool processStampRuns(const std::string &stamp) {
    const std::size_t dash = stamp.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == stamp.size())
        return false;
    const std::string pid = stamp.substr(0, dash);
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9)
        return false;
    return creationTime(static_cast<DWORD>(std::stoul(pid))) == stamp.substr(dash + 1);
}

FileLock::FileLock(std::filesystem::path path) : m_path(std::move(path)) {}

FileLock::~FileLock() {
    if (m_handle != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

FileLock::Take FileLock::tryLock(const std::string &note, std::error_code &ec) {
    ec.clear();
    if (m_handle != -1)
        return Take::Taken;
    // No delete sharing: a copy that locks by creating the file anew cannot remove it while
    // it is held.
    HANDLE h = ::CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            return Take::HeldElsewhere;
        ec = std::error_code(static_cast<int>(error), std::system_category());
        return Take::Failed;
    }
    // One byte far beyond the note, so the note itself stays readable to others.
    OVERLAPPED at{};
    at.OffsetHigh = 0x40000000;
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(h);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
            return Take::HeldElsewhere;
        ec = std::error_code(static_cast<int>(error), std::system_category());
        return Take::Failed;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    DWORD written = 0;
    if (::SetEndOfFile(h))
        ::WriteFile(h, note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
    return Take::Taken;
}

} // namespace fsops
