#pragma once

#include <filesystem>
#include <system_error>

// The two file-system calls the standard library lacks; everything else the file kinds do goes
// through std::filesystem, the same on every system.
namespace fsops {

// Renames from to to, failing with file_exists when to exists (a file or a folder): one
// system call, so nothing can appear at to between a check and the rename.
bool renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to,
                     std::error_code &ec);

// Writes what the system still holds in memory for the file (or the folder's entries) to the
// disk, so that a copy survives a power cut before its original is removed.
bool syncToDisk(const std::filesystem::path &path, std::error_code &ec);

} // namespace fsops
