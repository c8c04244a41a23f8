#include "platform/linux/linuxcommandrunner.h"

#include "core/diag.h"
#include "platform/linux/childreaper.h"
#include "platform/linux/linuxconsole.h"
#include "platform/linux/proctree.h"

#include <QProcess>

namespace {

// After a forced end the process is gone at once; this only bounds a wait that cannot hang.
constexpr qint64 END_WAIT_NS = 5'000'000'000LL;
// Enough of a refused line for the diagnostic log.
constexpr int INT_SHOWN_LINE_CHARS = 300;

// "--" ends the shell's options: a line that starts with "-" is a command, not an option.
QStringList shellArgv(const QString &line) {
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("--"), line};
}

// An argument would reach the program cut at its NUL, naming something else.
bool holdsNul(const QStringList &argv) {
    for (const QString &a : argv)
        if (a.contains(QChar(0)))
            return true;
    return false;
}

QString shown(const QStringList &argv) {
    return argv.join(QLatin1Char(' '))
        .replace(QChar(0), QStringLiteral("\\0"))
        .left(INT_SHOWN_LINE_CHARS);
}

qint64 deadlineAfterMs(int ms) {
    return ms < 0 ? -1 : ChildProcess::monotonicNs() + static_cast<qint64>(ms) * 1'000'000;
}

} // namespace

LinuxCommandRunner::LinuxCommandRunner(int idleLimitMs, ChildReaper *reaper)
    : m_idleLimitMs(idleLimitMs), m_reaper(reaper ? *reaper : ChildReaper::shared()) {}

ChildProcess LinuxCommandRunner::spawn(const SpawnSpec &spec) {
    if (holdsNul(spec.argv)) {
        ChildProcess none;
        diag::write(QStringLiteral("not started, an argument holds a NUL: ") + shown(spec.argv));
        return none;
    }
    ChildProcess child = ChildProcess::spawn(spec, m_gate);
    if (!child.started())
        diag::write(
            QStringLiteral("could not start: %1 (%2)").arg(shown(spec.argv), child.error()));
    return child;
}

ConsoleOutput LinuxCommandRunner::runConsole(const QString &line) {
    ConsoleOutput result;
    ChildProcess child = spawn({shellArgv(line), SpawnSpec::Output::Capture});
    if (!child.started()) {
        result.error = child.error().isEmpty() ? QStringLiteral("命令含有空字符") : child.error();
        return result;
    }
    result.started = true;
    const int limit = m_idleLimitMs;
    QByteArray bytes;
    if (child.wait(-1, static_cast<qint64>(limit) * 1'000'000, &bytes) !=
        ChildProcess::Waited::Exited) {
        result.idleEnded = true;
        child.end(true);
        diag::write(QStringLiteral("console line printed nothing for %1 ms and was ended: %2")
                        .arg(limit)
                        .arg(line));
        child.wait(ChildProcess::monotonicNs() + END_WAIT_NS, -1, &bytes);
    }
    result.text = decodeLinuxConsole(bytes);
    return result;
}

QString LinuxCommandRunner::startShellDetached(const QString &line, LineEnded ended) {
    // The line would reach the shell cut at the NUL: a different command from the one stored.
    if (line.contains(QChar(0))) {
        diag::write(QStringLiteral("shell line holds a NUL and was not started: %1")
                        .arg(QString(line).replace(QChar(0), QStringLiteral("\\0"))));
        return QStringLiteral("命令含有空字符");
    }
    // The line keeps the program's output channels, as a detached one would. It stays in the
    // program's session: a session of its own costs the system-wide process lock at every start,
    // which is the start's lateness on a busy machine, and nothing here ends a line by its group.
    ChildProcess child = spawn({shellArgv(line), SpawnSpec::Output::Inherit, false});
    if (!child.started())
        return child.error();
    const QString error = child.release(m_reaper, std::move(ended));
    if (!error.isEmpty()) {
        diag::write(QStringLiteral("shell line ended, it cannot be watched: %1 (%2)")
                        .arg(line.left(INT_SHOWN_LINE_CHARS), error));
        child.end(true);
        child.wait(-1);
    }
    return error;
}

bool LinuxCommandRunner::startDetached(const QString &program, const QStringList &arguments,
                                       qint64 *pid) {
    ChildProcess child = spawn({QStringList{program} + arguments, SpawnSpec::Output::Inherit});
    if (!child.started())
        return false;
    if (pid)
        *pid = child.pid();
    if (child.release(m_reaper, {}).isEmpty())
        return true;
    // Unwatched it would stay a zombie: ended rather than left so.
    child.end(true);
    child.wait(-1);
    return false;
}

ProcessRun LinuxCommandRunner::runWaited(const QString &program, const QStringList &arguments,
                                         int timeLimitMs, bool captureOutput) {
    ProcessRun run;
    ChildProcess child =
        spawn({QStringList{program} + arguments,
               captureOutput ? SpawnSpec::Output::Capture : SpawnSpec::Output::Null});
    if (!child.started()) {
        run.error = child.error().isEmpty() ? QStringLiteral("参数含有空字符") : child.error();
        return run;
    }
    run.started = true;
    run.pid = child.pid();
    QByteArray *output = captureOutput ? &run.output : nullptr;
    if (child.wait(deadlineAfterMs(timeLimitMs), -1, output) != ChildProcess::Waited::Exited) {
        run.timedOut = true;
        child.end(true);
        child.wait(ChildProcess::monotonicNs() + END_WAIT_NS, -1, output);
        return run;
    }
    run.finished = child.status() >= 0;
    run.exitCode = child.status();
    return run;
}

// No shell: the string is split the way a command line is read, then started directly.
bool LinuxCommandRunner::startNative(const QString &program, const QString &argumentString,
                                     bool wait) {
    const QStringList arguments = QProcess::splitCommand(argumentString);
    if (!wait)
        return startDetached(program, arguments);
    return runWaited(program, arguments, -1, false).started;
}

bool LinuxCommandRunner::endProcess(qint64 pid, bool withTree) {
    return proctree::endProcess(pid, withTree);
}
