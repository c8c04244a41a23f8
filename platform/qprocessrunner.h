#pragma once

#include "platform/commandrunner.h"

#include <atomic>

class QProcess;

// The command runner on top of QProcess for the waited calls; a side supplies its shell, its
// console encoding, how a process tree ends, and how a batch line is started and reaped.
class QProcessRunner : public CommandRunner {
public:
    static constexpr int DEFAULT_IDLE_LIMIT_MS = 60000;

    explicit QProcessRunner(int idleLimitMs = DEFAULT_IDLE_LIMIT_MS);

    // How long a console line may print nothing before it is ended.
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }
    int idleLimit() const { return m_idleLimitMs; }

    ConsoleOutput runConsole(const QString &line) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       qint64 *pid = nullptr) override;
    ProcessRun runWaited(const QString &program, const QStringList &arguments, int timeLimitMs = -1,
                         bool captureOutput = true) override;
    bool startNative(const QString &program, const QString &argumentString, bool wait) override;

protected:
    // Program and arguments that run the line through the system shell.
    virtual void setShellLine(QProcess &process, const QString &line) = 0;
    // Program and its raw argument string.
    virtual void setNativeLine(QProcess &process, const QString &program,
                               const QString &argumentString) = 0;
    // Lets the started process and its children be ended together.
    virtual void prepareChild(QProcess &process);
    // Extra settings for a console line whose output is read (no window of its own).
    virtual void prepareConsole(QProcess &process);
    virtual QString decodeConsole(const QByteArray &bytes) = 0;

private:
    // Waits for a started process within a time limit; ends its tree when the limit passes.
    bool waitOrEnd(QProcess &process, int timeLimitMs);

    std::atomic<int> m_idleLimitMs;
};
