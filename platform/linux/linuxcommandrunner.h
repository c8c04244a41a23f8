#pragma once

#include "platform/commandrunner.h"
#include "platform/linux/childprocess.h"

#include <atomic>

class ChildReaper;

// Lines go through /bin/sh. Every child is started with posix_spawn from the calling thread,
// leads a session of its own so that ending it takes its children along, and is waited for
// either on the calling thread or by the program's one reaper: no thread per child.
class LinuxCommandRunner : public CommandRunner {
public:
    static constexpr int DEFAULT_IDLE_LIMIT_MS = 60000;

    explicit LinuxCommandRunner(int idleLimitMs = DEFAULT_IDLE_LIMIT_MS,
                                ChildReaper *reaper = nullptr);

    // How long a console line may print nothing before it is ended.
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }
    int idleLimit() const { return m_idleLimitMs; }
    // A test seam: refuses starts with the errno the gate returns.
    void setStartGate(ChildProcess::StartGate gate) { m_gate = std::move(gate); }

    ConsoleOutput runConsole(const QString &line) override;
    QString startShellDetached(const QString &line, LineEnded ended = {}) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       qint64 *pid = nullptr) override;
    ProcessRun runWaited(const QString &program, const QStringList &arguments, int timeLimitMs = -1,
                         bool captureOutput = true) override;
    bool startNative(const QString &program, const QString &argumentString, bool wait) override;
    bool endProcess(qint64 pid, bool withTree) override;

private:
    ChildProcess spawn(const SpawnSpec &spec);

    std::atomic<int> m_idleLimitMs;
    ChildReaper &m_reaper;
    ChildProcess::StartGate m_gate;
};
