#include "support/xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace {

constexpr int START_LIMIT_MS = 30000;

} // namespace

XvfbDisplay::XvfbDisplay() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Xvfb is not installed");
        return;
    }
    m_server = std::make_unique<QProcess>();
    m_server->setStandardErrorFile(QProcess::nullDevice());
    m_server->start(program,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("800x600x24")});
    if (!m_server->waitForStarted(START_LIMIT_MS)) {
        m_why = QStringLiteral("Xvfb did not start: ") + m_server->errorString();
        m_server.reset();
        return;
    }
    QByteArray out;
    const QDeadlineTimer deadline(START_LIMIT_MS);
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
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *why = program + QStringLiteral(" is not installed");
        return nullptr;
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(path, arguments);
    if (!process->waitForStarted(START_LIMIT_MS)) {
        *why = program + QStringLiteral(" did not start: ") + process->errorString();
        return nullptr;
    }
    return process;
}

void XvfbDisplay::end(QProcess *process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(START_LIMIT_MS)) {
        process->kill();
        process->waitForFinished(START_LIMIT_MS);
    }
}
