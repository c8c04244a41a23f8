#include "platform/qprocessrunner.h"

#include "core/diag.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

// After a forced end the process is gone at once; this only bounds a wait that cannot hang.
constexpr int END_WAIT_MS = 5000;
// Enough of a refused line for the diagnostic log.
constexpr int INT_SHOWN_LINE_CHARS = 300;

QString describe(const QProcess &p) {
    return (QStringList{p.program()} + p.arguments()).join(QLatin1Char(' '));
}

} // namespace

QProcessRunner::QProcessRunner(int idleLimitMs) : m_idleLimitMs(idleLimitMs) {}

void QProcessRunner::prepareChild(QProcess &) {}

void QProcessRunner::prepareConsole(QProcess &) {}

ConsoleOutput QProcessRunner::runConsole(const QString &line) {
    ConsoleOutput result;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    setShellLine(p, line);
    prepareChild(p);
    prepareConsole(p);
    p.start();
    if (!p.waitForStarted(-1)) {
        diag::write(
            QStringLiteral("console line could not start: %1 (%2)").arg(line, p.errorString()));
        result.error = p.errorString();
        return result;
    }
    result.started = true;
    // Nothing is ever typed in; a line that asks for input gets end of file.
    p.closeWriteChannel();

    QByteArray bytes;
    QElapsedTimer idle;
    idle.start();
    const int limit = m_idleLimitMs;
    for (;;) {
        const qint64 left = limit - idle.elapsed();
        if (left <= 0) {
            result.idleEnded = true;
            endProcess(p.processId(), true);
            diag::write(QStringLiteral("console line printed nothing for %1 ms and was ended: %2")
                            .arg(limit)
                            .arg(line));
            break;
        }
        if (p.waitForReadyRead(static_cast<int>(left))) {
            bytes += p.readAll();
            idle.restart();
            continue;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        // The output was closed while the process goes on: nothing more can come.
        const qint64 rest = limit - idle.elapsed();
        if (rest > 0 && p.waitForFinished(static_cast<int>(rest)))
            break;
    }
    p.waitForFinished(result.idleEnded ? END_WAIT_MS : -1);
    bytes += p.readAll();
    result.text = decodeConsole(bytes);
    return result;
}

bool QProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                   qint64 *pid) {
    // An argument would reach the program cut at its NUL, naming something else.
    for (const QString &argument : QStringList{program} + arguments)
        if (argument.contains(QChar(0))) {
            diag::write(QStringLiteral("program not started, an argument holds a NUL: %1")
                            .arg(program.left(INT_SHOWN_LINE_CHARS)));
            return false;
        }
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    const bool ok = p.startDetached(pid);
    if (!ok)
        diag::write(QStringLiteral("program could not start: %1").arg(describe(p)));
    return ok;
}

bool QProcessRunner::waitOrEnd(QProcess &p, int timeLimitMs) {
    if (timeLimitMs < 0) {
        p.waitForFinished(-1);
        return false;
    }
    if (p.waitForFinished(timeLimitMs))
        return false;
    if (p.state() == QProcess::NotRunning)
        return false;
    endProcess(p.processId(), true);
    p.waitForFinished(END_WAIT_MS);
    return true;
}

ProcessRun QProcessRunner::runWaited(const QString &program, const QStringList &arguments,
                                     int timeLimitMs, bool captureOutput) {
    ProcessRun run;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!captureOutput)
        p.setStandardOutputFile(QProcess::nullDevice());
    prepareChild(p);
    p.start();
    if (!p.waitForStarted(-1)) {
        diag::write(
            QStringLiteral("program could not start: %1 (%2)").arg(describe(p), p.errorString()));
        run.error = p.errorString();
        return run;
    }
    run.started = true;
    run.pid = p.processId();
    p.closeWriteChannel();
    run.timedOut = waitOrEnd(p, timeLimitMs);
    run.finished = !run.timedOut && p.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.finished ? p.exitCode() : -1;
    if (captureOutput)
        run.output = p.readAll();
    return run;
}

bool QProcessRunner::startNative(const QString &program, const QString &argumentString, bool wait) {
    QProcess p;
    setNativeLine(p, program, argumentString);
    if (!wait)
        return p.startDetached();
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1))
        return false;
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return true;
}
