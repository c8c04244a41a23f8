#include "widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

QClipboard *systemClipboard() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

QString withoutReturns(QString text) {
    return text.remove(QLatin1Char('\r'));
}

} // namespace

bool putClipboardText(const QString &text) {
    QClipboard *clipboard = systemClipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // The platform may convert line ends; anything else differing means it was refused.
    return withoutReturns(clipboard->text(QClipboard::Clipboard)) == withoutReturns(text);
}

bool putClipboardImage(const QImage &image) {
    QClipboard *clipboard = systemClipboard();
    if (!clipboard || image.isNull())
        return false;
    clipboard->setImage(image, QClipboard::Clipboard);
    return !clipboard->image(QClipboard::Clipboard).isNull();
}
