#include "sandboxes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Long enough for a loaded machine; a server that is not up by then counts as missing.
constexpr int INT_START_LIMIT_MS = 20000;

void stop(QProcess *p) {
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->terminate();
    if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
    }
}

} // namespace

StubTools::StubTools(const QStringList &names) {
    for (const QString &name : names) {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
}

QString StubTools::path(const QString &name) const {
    return QDir(m_dir.path()).filePath(name);
}

PulseSandbox::PulseSandbox() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        m_why = QStringLiteral("pulseaudio or pactl is not installed");
        return;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_server = std::make_unique<QProcess>();
    QProcessEnvironment env = clientEnvironment();
    env.remove(QStringLiteral("PULSE_SERVER"));
    // Without a display it does not try to start a session bus through X11.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_server->setProcessEnvironment(env);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->start(
        program,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=info"),
         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=vellorin_sink"),
         QStringLiteral("-L"), QStringLiteral("module-null-source source_name=vellorin_source"),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
             m_dir.filePath(QStringLiteral("pulse.sock"))});
    if (!m_server->waitForStarted(INT_START_LIMIT_MS)) {
        m_why = QStringLiteral("pulseaudio did not start: ") + m_server->errorString();
        return;
    }
    // The server says when it is ready; read its log until then.
    QByteArray log;
    QDeadlineTimer deadline(INT_START_LIMIT_MS);
    while (!log.contains("Daemon startup complete")) {
        if (m_server->state() == QProcess::NotRunning || deadline.hasExpired() ||
            !m_server->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            log += m_server->readAll();
            m_why = QStringLiteral("pulseaudio did not come up: ") +
                    QString::fromLocal8Bit(log.right(600));
            stop(m_server.get());
            return;
        }
        log += m_server->readAll();
    }
    m_ok = true;
}

PulseSandbox::~PulseSandbox() {
    stop(m_server.get());
}

QString PulseSandbox::server() const {
    return QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("pulse.sock"));
}

void PulseSandbox::pointClientsAt(ScopedEnv &env) const {
    env.set("PULSE_SERVER", server());
    env.set("HOME", home());
    env.set("XDG_RUNTIME_DIR", runtimeDir());
}

QProcessEnvironment PulseSandbox::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("PULSE_SERVER"), server());
    return env;
}

QString PulseSandbox::pactl(const QStringList &arguments) const {
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("pactl"), arguments);
    if (!p.waitForFinished(INT_START_LIMIT_MS))
        return QString();
    return QString::fromLocal8Bit(p.readAll()).trimmed();
}

QString PulseSandbox::muted(bool microphone) const {
    const QString out =
        microphone ? pactl({QStringLiteral("get-source-mute"), QStringLiteral("@DEFAULT_SOURCE@")})
                   : pactl({QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")});
    return out.startsWith(QLatin1String("Mute: ")) ? out.mid(6) : out;
}
