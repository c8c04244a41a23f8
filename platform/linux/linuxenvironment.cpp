#include "platform/linux/linuxenvironment.h"

#include <QtGlobal>

std::optional<QString> LinuxEnvironment::value(const QString &name) {
    if (name.isEmpty() || name.contains(QLatin1Char('=')))
        return std::nullopt;
    const QByteArray key = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(key.constData()))
        return std::nullopt;
    return qEnvironmentVariable(key.constData());
}
