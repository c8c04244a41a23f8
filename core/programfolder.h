#pragma once

#include <QString>

// Where the program keeps and looks up its files. Fixed once at start.
namespace programfolder {

// What init decided.
struct Choice {
    // False when the explicit folder cannot be made or written; nothing was fixed then.
    bool ok = true;
    QString unwritable; // the folder that cannot be written, when there is one
    // Set when the program folder cannot be written but holds databases, and the per-user data
    // folder has none yet: the user's tasks seem gone unless told where the data lives now.
    bool tellMove = false;
};

// Fixes the program folder from the executable's path (links resolved), or from an explicit
// folder (--home DIR, tests). When the executable's folder cannot be written, data files go to
// the per-user data folder while pictures are still read from the program folder. An explicit
// folder is never switched: one that cannot be written is refused. An explicit folder without
// an images folder of its own keeps only the data; pictures come from the executable's folder.
// An installed program (<prefix>/bin/vellorin without pictures beside it, and
// <prefix>/share/vellorin/images) reads its files from <prefix>/share/vellorin and keeps its data
// in the per-user data folder; so does a program folder the Windows installer made (its
// uninstall.exe beside the executable).
Choice init(const QString &executablePath, const QString &explicitHome = QString());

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
