#pragma once

#include <QString>

// Why a path must not be deleted, or empty. A relative path would be taken from wherever the
// program happens to run; the data folder and its databases, the program's own folder, the root
// and the home folder (and any folder holding one of them) would take the program or the user's
// whole data with them.
QString refusedDeletion(const QString &path);
