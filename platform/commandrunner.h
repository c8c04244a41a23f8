#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What a console line printed: standard output and standard error merged, decoded the way the
// platform's console writes text.
struct ConsoleOutput {
    QString text;
    bool started = false;
    // The line printed nothing for the idle limit and was ended; text is what came before.
    bool idleEnded = false;
    // Why it did not start (in Chinese, with the system's reason); empty once started.
    QString error;
};

// The outcome of a program started with an argument list and waited for.
struct ProcessRun {
    bool started = false;
    // Ended by itself (false when it could not start or was ended at the time limit).
    bool finished = false;
    bool timedOut = false;
    int exitCode = -1;
    qint64 pid = 0;
    // Standard output and standard error merged, as raw bytes.
    QByteArray output;
    // Why it did not start (in Chinese, with the system's reason); empty once started.
    QString error;
};

// Starting programs and console lines, and ending processes. The only place that starts
// processes; everything else passes argument lists here and never builds shell lines from
// names.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    // Runs a line through the system shell and returns what it printed. Waits until the line has
    // finished, or until it has printed nothing for the idle limit, whichever comes first.
    virtual ConsoleOutput runConsole(const QString &line) = 0;

    // The exit status of a shell line that has ended, or -1 when a signal ended it.
    using LineEnded = std::function<void(int status)>;

    // Starts a line through the system shell from the calling thread and returns at once (the
    // user's own batch lines). ended, when given, is called once from the program's reaper
    // thread when the line ends. Empty text, or why the line cannot start (one holding a NUL is
    // never started).
    virtual QString startShellDetached(const QString &line, LineEnded ended = {}) = 0;

    // Starts a program with an argument list and returns at once.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               qint64 *pid = nullptr) = 0;

    // Starts a program with an argument list and waits for it. With timeLimitMs >= 0 the
    // process and its children are ended when it runs longer than that.
    virtual ProcessRun runWaited(const QString &program, const QStringList &arguments,
                                 int timeLimitMs = -1, bool captureOutput = true) = 0;

    // Starts a program that takes one raw argument string (Windows command-line programs that
    // parse their own line); waits for it when asked.
    virtual bool startNative(const QString &program, const QString &argumentString, bool wait) = 0;

    // Ends a process by force, with withTree its descendants as well. False when nothing was
    // ended (no such process, or one that must not be ended).
    virtual bool endProcess(qint64 pid, bool withTree) = 0;
};
