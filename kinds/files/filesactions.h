#pragma once

#include "core/actionresult.h"

#include <QStringList>

struct Services;

// The actions of the file kinds. Sources and targets are paired by position; every failing
// pair adds one line to the error text and the others go on.

// A file goes into the target when it is an existing folder (replacing a file of its name),
// otherwise it becomes a file at the target path; a folder goes to target/<its name>, which
// must not exist yet. A copy appears under its final name only once it is complete.
ActionResult copyFiles(const QStringList &srcPaths, const QStringList &dstPaths);

// Each source goes to target/<its name>: a file there is replaced, a folder there receives the
// source inside it. Across file systems the source is removed only after a complete copy has
// taken its place; a failed copy is removed and the source kept.
ActionResult moveFiles(const QStringList &srcPaths, const QStringList &dstPaths);

// Each source gets the new name within its own folder. A name with a path separator, "." or
// "..", an empty name, and a name already taken all fail; nothing is ever replaced.
ActionResult renameFiles(const QStringList &srcPaths, const QStringList &dstNames);

// Files and folders with their whole trees, for good.
ActionResult deleteFiles(const QStringList &paths);

// Opens an existing folder with the desktop's file manager so the user can look at a result; a
// missing folder opens nothing. Returns the failure, empty when it was handed over.
QString openFolderToLook(const Services &services, const QString &folder);
