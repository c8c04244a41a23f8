#include "dialogs/supportpictures.h"

#include <QByteArray>

extern const char VELLORIN_SUPPORT_QR_PNG_BASE64[];

QImage supportQrImage() {
    static const QImage image =
        QImage::fromData(QByteArray::fromBase64(QByteArray(VELLORIN_SUPPORT_QR_PNG_BASE64)), "PNG");
    return image;
}
