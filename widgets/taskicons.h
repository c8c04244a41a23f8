#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The icon of every kind, index = kind, each fitted into width x height with its proportions
// kept. An icon that cannot be read leaves a null entry at its kind, so the indexes stay aligned.
QList<QPixmap> loadTaskIcons(int width = 20, int height = 20);

// The same icons as QIcons that read their file when first drawn (or asked whether they are
// null), so a window shows its rows without reading the pictures of kinds it does not show.
// For the GUI thread.
QList<QIcon> taskIconsOnDemand(int width = 20, int height = 20);
// One picture of the images folder, read the same way.
QIcon iconOnDemand(const QString &name, int width, int height);
