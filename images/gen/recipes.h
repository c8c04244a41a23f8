#pragma once

#include "artwork.h"

#include <QList>

// How every picture of the images folder is drawn, one entry per file name.
const QList<Recipe> &recipes();
const Recipe *findRecipe(const QString &file);

// The icon sizes an .ico file holds.
QList<int> icoSizes(const QString &file);
