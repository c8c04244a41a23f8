#pragma once

#include <QString>

// Where the program keeps and looks up its files. Fixed once at start.
namespace programfolder {

// Fixes the program folder from the executable's path (links resolved), or from an explicit
// folder (--home DIR, tests). When the folder cannot be written, data files go to the per-user
// data folder while pictures are still read from the program folder. An explicit folder without
// an images folder of its own keeps only the data; pictures come from the executable's folder.
void init(const QString &executablePath, const QString &explicitHome = QString());

// Sets both folders directly; tests give every test its own folder this way.
void setFolders(const QString &programDir, const QString &dataDir);

// The folder of the executable (or --home with its own images): pictures, readme.txt,
// nircmd.exe.
QString programFolder();
// The folder of the databases and the diagnostic log.
QString dataFolder();
// Whether the folders have been fixed yet (before that, nothing is written to disk).
bool isFixed();
QString imagesFolder();

QString programFile(const QString &name);
QString dataFile(const QString &name);

} // namespace programfolder
