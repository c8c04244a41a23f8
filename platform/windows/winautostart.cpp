#include "platform/windows/winautostart.h"

#include "core/diag.h"
#include "platform/windows/registry.h"

namespace {

// Windows paths, whichever way the caller wrote the separators.
QString windowsPath(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

bool WindowsAutostart::isRegistered(const QString &name, const QString &executablePath) {
    const QVariant data = getRegKeyValue(m_registry, STR_AUTORUN_KEY, name, RegRoot::LocalMachine);
    if (data.typeId() != QMetaType::QString)
        return false;
    QString stored = data.toString();
    if (stored.size() >= 2 && stored.startsWith(QLatin1Char('"')) &&
        stored.endsWith(QLatin1Char('"')))
        stored = stored.mid(1, stored.size() - 2);
    return !stored.isEmpty() && stored == windowsPath(executablePath);
}

bool WindowsAutostart::setRegistered(const QString &name, const QString &executablePath) {
    const QString quoted = QLatin1Char('"') + windowsPath(executablePath) + QLatin1Char('"');
    return setRegKeyValue(m_registry, STR_AUTORUN_KEY, name, quoted, RegType::String,
                          RegRoot::LocalMachine);
}

bool WindowsAutostart::removeRegistered(const QString &name) {
    QString error;
    if (m_registry.remove(RegRoot::LocalMachine, STR_AUTORUN_KEY, name, &error))
        return true;
    diag::write(QStringLiteral("autostart value %1 cannot be removed: %2").arg(name, error));
    return false;
}
