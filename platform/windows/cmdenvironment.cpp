#include "platform/windows/cmdenvironment.h"

#include "platform/commandrunner.h"

#include <QRegularExpression>

QString CmdEnvironment::echoLine(const QString &name) {
    // Letters, digits and the few marks of names such as ProgramFiles(x86); anything else
    // (& | < > ^ " % !) would make cmd do more than expand.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_().\\-]+$"));
    if (!plain.match(name).hasMatch())
        return QString();
    return QStringLiteral("echo %") + name + QLatin1Char('%');
}

std::optional<QString> CmdEnvironment::value(const QString &name) {
    const QString line = echoLine(name);
    if (line.isEmpty())
        return std::nullopt;
    const QString out = m_runner.runConsole(line).text.trimmed();
    // cmd echoes an undefined variable as it was written.
    if (out == QLatin1Char('%') + name + QLatin1Char('%'))
        return std::nullopt;
    return out;
}
