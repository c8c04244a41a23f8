#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// The file-system calls the standard library lacks; everything else the file kinds do goes
// through std::filesystem, the same on every system.
namespace fsops {

// Renames from to to, failing with file_exists when to exists (a file or a folder): one
// system call, so nothing can appear at to between a check and the rename.
bool renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to,
                     std::error_code &ec);

// Writes what the system still holds in memory for the file (or the folder's entries) to the
// disk, so that a copy survives a power cut before its original is removed.
bool syncToDisk(const std::filesystem::path &path, std::error_code &ec);

// What names a file or folder whichever path leads to it (its device and its number there), so
// that a folder renamed or replaced is told from the one at its old path. Empty when unknown.
std::string fileIdentity(const std::filesystem::path &path);

// This process as no later one can be, though it gets the same id: the id and when it started.
std::string processStamp();
// True while the process a stamp names runs; a stamp that does not parse names none.
bool processStampRuns(const std::string &stamp);

// A lock the system keeps on a file while its handle is open, and drops when the process ends,
// however it ends: a lock left behind is never taken for a live holder, and nothing needs to
// reach the disk for it to hold.
class FileLock {
public:
    enum class Take { Taken, HeldElsewhere, Failed };
    explicit FileLock(std::filesystem::path path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Without waiting. Once taken the file holds note (who holds it, for a person to read).
    Take tryLock(const std::string &note, std::error_code &ec);
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::intptr_t m_handle = -1;
};

} // namespace fsops
