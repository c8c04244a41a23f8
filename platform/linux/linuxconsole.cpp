#include "platform/linux/linuxconsole.h"

#include "core/helpers.h"

QString decodeLinuxConsole(const QByteArray &bytes) {
    if (auto text = decodeStrict(bytes, QStringLiteral("UTF-8")))
        return *text;
    if (auto text = decodeStrict(bytes, QStringLiteral("GB18030")))
        return *text;
    return QString();
}
