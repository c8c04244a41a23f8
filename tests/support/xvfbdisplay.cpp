#include "support/xvfbdisplay.h"

#include "support/waitfor.h"
#include "support/x11user.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

XvfbDisplay::XvfbDisplay(QSize screen) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Xvfb is not installed");
        return;
    }
    m_server = std::make_unique<QProcess>();
    m_server->setStandardErrorFile(QProcess::nullDevice());
    m_server->start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    if (!m_server->waitForStarted(WAIT_LIMIT_MS)) {
        m_why = QStringLiteral("Xvfb did not start: ") + m_server->errorString();
        m_server.reset();
        return;
    }
    QByteArray out;
    const QDeadlineTimer deadline(WAIT_LIMIT_MS);
    while (!out.contains('\n')) {
        if (m_server->state() == QProcess::NotRunning || deadline.hasExpired() ||
            !m_server->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            m_why = QStringLiteral("Xvfb gave no display number");
            stop();
            return;
        }
        out += m_server->readAllStandardOutput();
    }
    bool number = false;
    const int n = out.trimmed().toInt(&number);
    if (!number) {
        m_why = QStringLiteral("Xvfb wrote no display number");
        stop();
        return;
    }
    m_display = QStringLiteral(":%1").arg(n);
    m_ok = true;
}

XvfbDisplay::~XvfbDisplay() {
    stop();
}

QProcessEnvironment XvfbDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

void XvfbDisplay::stop() {
    end(m_server.get());
    m_server.reset();
}

std::unique_ptr<QProcess>
XvfbDisplay::startClient(const QString &program, const QStringList &arguments, QString *why) const {
    return startClient(program, arguments, environment(), why);
}

std::unique_ptr<QProcess> XvfbDisplay::startClient(const QString &program,
                                                   const QStringList &arguments,
                                                   const QProcessEnvironment &env, QString *why) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *why = program + QStringLiteral(" is not installed");
        return nullptr;
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(path, arguments);
    if (!process->waitForStarted(WAIT_LIMIT_MS)) {
        *why = program + QStringLiteral(" did not start: ") + process->errorString();
        return nullptr;
    }
    return process;
}

std::unique_ptr<QProcess> XvfbDisplay::startWindowManager(QString *why) const {
    QProcessEnvironment env = environment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(var), m_clientHome.path());
    std::unique_ptr<QProcess> wm =
        startClient(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, env, why);
    if (!wm)
        return nullptr;
    X11User user(m_display);
    const bool up =
        user.ok() &&
        waitFor([&] { return wm->state() != QProcess::Running || user.windowManagerServes(); }) &&
        wm->state() == QProcess::Running;
    if (!up) {
        *why = QStringLiteral("openbox did not take the screen");
        end(wm.get());
        return nullptr;
    }
    return wm;
}

void XvfbDisplay::end(QProcess *process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(WAIT_LIMIT_MS)) {
        process->kill();
        process->waitForFinished(WAIT_LIMIT_MS);
    }
}
