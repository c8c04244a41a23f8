#include "kinds/open/openclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

bool putClipboardImage(const QImage &image) {
    QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard || image.isNull())
        return false;
    clipboard->setImage(image, QClipboard::Clipboard);
    return !clipboard->image(QClipboard::Clipboard).isNull();
}
