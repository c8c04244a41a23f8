#include "widgets/taskicons.h"

#include "core/catalogue.h"
#include "widgets/imageload.h"

#include <QHash>

QList<QPixmap> loadTaskIcons(int width, int height) {
    // Kinds that share a file share one pixmap, so each file is read (and reported) once.
    QHash<QString, QPixmap> loaded;
    QList<QPixmap> icons;
    icons.reserve(INT_TASK_TYPE_COUNT);
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        const QString file = kindIconFile(kind);
        auto it = loaded.find(file);
        if (it == loaded.end())
            it = loaded.insert(file, loadImage(file, width, height));
        icons << it.value();
    }
    return icons;
}
