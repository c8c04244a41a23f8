#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

class ChildReaper;

// How a child is started: its argument list (the first is the program, found on PATH when it
// holds no slash) and where its output goes. Input is always the null device.
struct SpawnSpec {
    enum class Output { Null, Inherit, Capture };
    QStringList argv;
    // Capture merges standard error into standard output.
    Output output = Output::Null;
    // A session of its own, so that ending it takes its children along.
    bool newSession = true;
};

// A child started with posix_spawn from the calling thread and watched through a pidfd. Waiting
// happens on the caller's thread; a child let go is handed to the reaper, so none is left a
// zombie and none needs a thread of its own.
class ChildProcess {
public:
    // Returns 0 to let a start go ahead, or the errno it should fail with (a test seam for
    // refused processes).
    using StartGate = std::function<int()>;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(ChildProcess &&other) noexcept;
    ChildProcess &operator=(ChildProcess &&other) noexcept;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    static ChildProcess spawn(const SpawnSpec &spec, const StartGate &gate = {});

    bool started() const { return m_pid > 0; }
    // Why it did not start, in Chinese with the system's reason.
    const QString &error() const { return m_error; }
    pid_t pid() const { return m_pid; }

    enum class Waited { Exited, TimedOut, Idle };
    // Reads captured output into output and waits for the end, until deadlineNs (CLOCK_MONOTONIC,
    // < 0 for none) or, with idleNs >= 0, until nothing was printed for that long.
    Waited wait(qint64 deadlineNs, qint64 idleNs = -1, QByteArray *output = nullptr);
    // After Exited: the exit code, or -1 when a signal ended it.
    int status() const { return m_status; }
    bool exited() const { return m_reaped; }

    // Ends the child by force, with withTree its session and descendants. Safe while it is not
    // reaped: its id cannot have passed to another process.
    void end(bool withTree);

    // Hands the child to the reaper; ended (may be empty) is called from the reaper's thread
    // with the exit status. Empty text, or why it cannot be watched (the child is then ended).
    QString release(ChildReaper &reaper, std::function<void(int status)> ended);

    static qint64 monotonicNs();

private:
    bool reapNow(bool block);
    void drain(QByteArray *output);
    void closeAll();

    pid_t m_pid = 0;
    int m_pidfd = -1;
    int m_out = -1;
    int m_status = -1;
    bool m_reaped = false;
    QString m_error;
};

namespace spawnerror {
// The system's reason for errno err, in the program's language.
QString reason(int err);
} // namespace spawnerror
