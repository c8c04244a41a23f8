#include "widgets/windowicon.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// Written by the picture generator from the same drawing as icon.ico.
extern const char VELLORIN_WINDOW_ICON_BASE64[];

QByteArray programWindowIconData() {
    return QByteArray::fromBase64(QByteArray(VELLORIN_WINDOW_ICON_BASE64));
}

QIcon programWindowIcon() {
    QByteArray data = programWindowIconData();
    QBuffer buffer(&data);
    // Named, not guessed: a guess loads every image plugin there is.
    QImageReader reader(&buffer, "ico");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
