#pragma once

#include <QString>

#include <filesystem>

// Why a path must not be deleted, or empty. A relative path would be taken from wherever the
// program happens to run; the data folder and its databases, the program's own folder, the root
// and the home folder (and any folder holding one of them) would take the program or the user's
// whole data with them.
QString refusedDeletion(const QString &path);

// True when inner is outer or lies inside it, part by part as the paths are written.
bool pathWithin(const std::filesystem::path &inner, const std::filesystem::path &outer);
