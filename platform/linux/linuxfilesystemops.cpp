#include "platform/filesystemops.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Field 22 of /proc/PID/stat: when the process started, in clock ticks since boot. The name
// field before it may hold spaces and parentheses, so counting starts after its last ')'.
std::string startTicks(const std::string &pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return {};
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field))
            return {};
    return field;
}

} // namespace

namespace fsops {

bool renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to,
                     std::error_code &ec) {
    ec.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    // A file system without the flag: a hard link cannot replace either, and works for files.
    if ((error == EINVAL || error == ENOSYS) && !std::filesystem::is_directory(from)) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0)
                return true;
            const int unlinkError = errno;
            ::unlink(to.c_str());
            ec = std::error_code(unlinkError, std::generic_category());
            return false;
        }
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ec = std::error_code(error, std::generic_category());
    return false;
}

bool syncToDisk(const std::filesystem::path &path, std::error_code &ec) {
    ec.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok)
        ec = std::error_code(errno, std::generic_category());
    ::close(fd);
    return ok;
}

std::string fileIdentity(const std::filesystem::path &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
}

std::string processStamp() {
    const std::string pid = std::to_string(::getpid());
    return pid + "-" + startTicks(pid);
}

bool processStampRuns(const std::string &stamp) {
    const std::size_t dash = stamp.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == stamp.size())
        return false;
    const std::string pid = stamp.substr(0, dash);
    if (pid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return startTicks(pid) == stamp.substr(dash + 1);
}

FileLock::FileLock(std::filesystem::path path) : m_path(std::move(path)) {}

FileLock::~FileLock() {
    // Closing drops the lock; the file stays, as removing it could part a later start, which
    // opened it, from one that makes it anew.
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

FileLock::Take FileLock::tryLock(const std::string &note, std::error_code &ec) {
    ec.clear();
    if (m_handle >= 0)
        return Take::Taken;
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        ec = std::error_code(errno, std::generic_category());
        return Take::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Take::HeldElsewhere;
        ec = std::error_code(error, std::generic_category());
        return Take::Failed;
    }
    m_handle = fd;
    // Only a note: whatever a power cut leaves of it, the lock is the system's.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, note.data(), note.size(), 0);
        (void)written;
    }
    return Take::Taken;
}

} // namespace fsops
