#pragma once

#include "core/actionresult.h"

#include <QString>

struct Services;

// The next numbered file of a screenshot path, created empty so that no other shot takes the
// same name: prefix + n + suffix, where "#" in the file name marks the number (the suffix runs
// to a second "#" or the end); without "#" the number goes before the extension. The first
// shot of a pattern takes the first free n from 1; later ones the next free n after the last
// one taken, found without trying each number. Empty, with error set, when the folder does not
// take the file.
QString reserveShotFile(const QString &path, QString *error);

// Removes a file reserveShotFile made for a shot that failed; its number is free again.
void releaseShotFile(const QString &reserved);

// mode 0 the current screen (the region when width and height are both above 0), 1 all
// screens, 2 the active window. An empty path puts the picture on the clipboard; else it goes
// to the next numbered file of the path.
ActionResult screenshotImage(const Services &services, int mode, const QString &path, int x, int y,
                             int width, int height);
