#pragma once

#include <QList>
#include <QPixmap>

// The icon of every kind, index = kind, each fitted into width x height with its proportions
// kept. An icon that cannot be read leaves a null entry at its kind, so the indexes stay aligned.
QList<QPixmap> loadTaskIcons(int width = 20, int height = 20);
