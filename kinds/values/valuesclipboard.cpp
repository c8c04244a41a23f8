#include "kinds/values/valuesclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QString withoutReturns(QString text) {
    return text.remove(QLatin1Char('\r'));
}

} // namespace

bool putClipboardText(const QString &text) {
    QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // The platform may convert line ends; anything else differing means it was refused.
    return withoutReturns(clipboard->text(QClipboard::Clipboard)) == withoutReturns(text);
}
