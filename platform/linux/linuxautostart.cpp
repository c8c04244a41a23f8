#include "platform/linux/linuxautostart.h"

#include "core/diag.h"
#include "platform/linux/desktopentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir(qEnvironmentVariable("HOME", QDir::homePath())).filePath(QStringLiteral(".config"));
}

} // namespace

QString LinuxAutostart::entryFile(const QString &name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return QString();
    return QDir(configHome())
        .filePath(QStringLiteral("autostart/") + name.toLower() + QStringLiteral(".desktop"));
}

bool LinuxAutostart::isRegistered(const QString &name, const QString &executablePath,
                                  const QStringList &arguments) {
    QFile f(entryFile(name));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const auto keys = desktopentry::readGroup(QString::fromUtf8(f.readAll()));
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true") ||
        keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return false;
    bool ok = false;
    const QStringList exec = desktopentry::splitExec(keys.value(QStringLiteral("Exec")), &ok);
    return ok && exec == QStringList{executablePath} + arguments;
}

bool LinuxAutostart::setRegistered(const QString &name, const QString &executablePath,
                                   const QStringList &arguments) {
    const QString file = entryFile(name);
    if (file.isEmpty() || executablePath.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        diag::write(QStringLiteral("autostart folder cannot be made: %1").arg(file));
        return false;
    }
    // Quoted even where no character needs it, so a reader sees one path whatever it holds.
    QStringList parts;
    for (const QString &part : QStringList{executablePath} + arguments) {
        QString quoted = desktopentry::quoteExecArgument(part);
        if (!quoted.startsWith(QLatin1Char('"')))
            quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
        parts.append(quoted);
    }
    const QString exec = parts.join(QLatin1Char(' '));
    const QString content = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                            desktopentry::escapeValue(name) + QStringLiteral("\nExec=") +
                            desktopentry::escapeValue(exec) +
                            QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content.toUtf8()) < 0 || !out.commit()) {
        diag::write(QStringLiteral("autostart entry cannot be written: %1 (%2)")
                        .arg(file, out.errorString()));
        return false;
    }
    return true;
}

bool LinuxAutostart::removeRegistered(const QString &name) {
    const QString file = entryFile(name);
    if (file.isEmpty())
        return false;
    if (!QFile::exists(file))
        return true;
    if (QFile::remove(file))
        return true;
    diag::write(QStringLiteral("autostart entry cannot be removed: %1").arg(file));
    return false;
}
