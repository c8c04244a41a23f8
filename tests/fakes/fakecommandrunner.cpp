#include "fakes/fakecommandrunner.h"

void FakeCommandRunner::scriptConsole(const QString &line, const QString &text) {
    QMutexLocker lock(&m_mutex);
    m_console.insert(line, text);
}

void FakeCommandRunner::scriptRun(const QString &program, const ProcessRun &run,
                                  const QString &firstArgument) {
    QMutexLocker lock(&m_mutex);
    m_runs.insert(firstArgument.isEmpty() ? program : program + QChar(0) + firstArgument, run);
}

QList<FakeCommandRunner::Call> FakeCommandRunner::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList FakeCommandRunner::nativeStarts(const QString &program) const {
    QStringList out;
    for (const Call &c : calls())
        if (c.way == Way::Native && c.program == program)
            out.append(c.nativeArguments);
    return out;
}

void FakeCommandRunner::clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

void FakeCommandRunner::record(const Call &call) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
}

ConsoleOutput FakeCommandRunner::runConsole(const QString &line) {
    record({Way::Console, line, {}, {}, true, 0, -1});
    QMutexLocker lock(&m_mutex);
    return {m_console.value(line), true, false, {}};
}

QString FakeCommandRunner::startShellDetached(const QString &line, LineEnded) {
    record({Way::ShellDetached, line, {}, {}, false, 0, -1});
    return QString();
}

bool FakeCommandRunner::startDetached(const QString &program, const QStringList &arguments,
                                      qint64 *pid) {
    record({Way::Detached, program, arguments, {}, false, 0, -1});
    if (pid)
        *pid = 0;
    return true;
}

ProcessRun FakeCommandRunner::runWaited(const QString &program, const QStringList &arguments,
                                        int timeLimitMs, bool) {
    record({Way::Waited, program, arguments, {}, true, 0, timeLimitMs});
    QMutexLocker lock(&m_mutex);
    const QString withFirst = program + QChar(0) + arguments.value(0);
    if (!arguments.isEmpty() && m_runs.contains(withFirst))
        return m_runs.value(withFirst);
    if (m_runs.contains(program))
        return m_runs.value(program);
    ProcessRun run;
    run.started = run.finished = true;
    run.exitCode = 0;
    return run;
}

bool FakeCommandRunner::startNative(const QString &program, const QString &argumentString,
                                    bool wait) {
    record({Way::Native, program, {}, argumentString, wait, 0, -1});
    return true;
}

bool FakeCommandRunner::endProcess(qint64 pid, bool withTree) {
    record({Way::End, {}, {}, {}, withTree, pid, -1});
    return true;
}
