#include "platform/windows/winautostart.h"

#include "core/diag.h"
#include "platform/windows/registry.h"
#include "platform/windows/winquote.h"

namespace {

// Windows paths, whichever way the caller wrote the separators.
QString windowsPath(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString commandLine(const QString &executablePath, const QStringList &arguments) {
    QString line = QLatin1Char('"') + windowsPath(executablePath) + QLatin1Char('"');
    for (const QString &argument : arguments)
        line += QLatin1Char(' ') + quoteWinArg(argument, true);
    return line;
}

} // namespace

bool WindowsAutostart::isRegistered(const QString &name, const QString &executablePath,
                                    const QStringList &arguments) {
    const QVariant data = getRegKeyValue(m_registry, STR_AUTORUN_KEY, name, RegRoot::LocalMachine);
    if (data.typeId() != QMetaType::QString || executablePath.isEmpty())
        return false;
    QString stored = data.toString();
    if (!arguments.isEmpty())
        return stored == commandLine(executablePath, arguments);
    if (stored.size() >= 2 && stored.startsWith(QLatin1Char('"')) &&
        stored.endsWith(QLatin1Char('"')))
        stored = stored.mid(1, stored.size() - 2);
    return !stored.isEmpty() && stored == windowsPath(executablePath);
}

bool WindowsAutostart::setRegistered(const QString &name, const QString &executablePath,
                                     const QStringList &arguments) {
    return setRegKeyValue(m_registry, STR_AUTORUN_KEY, name, commandLine(executablePath, arguments),
                          RegType::String, RegRoot::LocalMachine);
}

bool WindowsAutostart::removeRegistered(const QString &name) {
    QString error;
    if (m_registry.remove(RegRoot::LocalMachine, STR_AUTORUN_KEY, name, &error))
        return true;
    diag::write(QStringLiteral("autostart value %1 cannot be removed: %2").arg(name, error));
    return false;
}
