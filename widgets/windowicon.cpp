#include "widgets/windowicon.h"

#include <QImage>
#include <QPixmap>

// Written by the picture generator from the same drawing as icon.ico.
extern const char VELLORIN_WINDOW_ICON_BASE64[];

QByteArray programWindowIconData() {
    return QByteArray::fromBase64(QByteArray(VELLORIN_WINDOW_ICON_BASE64));
}

QIcon programWindowIcon() {
    const QImage image = QImage::fromData(programWindowIconData(), "ICO");
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
