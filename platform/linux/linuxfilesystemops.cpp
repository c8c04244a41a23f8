#include "platform/filesystemops.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

} // namespace fsops
