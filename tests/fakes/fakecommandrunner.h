#pragma once

#include "platform/commandrunner.h"

#include <QHash>
#include <QList>
#include <QMutex>

// Records every start instead of starting anything; console lines answer with scripted text.
class FakeCommandRunner : public CommandRunner {
public:
    enum class Way { Console, ShellDetached, Detached, Waited, Native, End };

    struct Call {
        Way way;
        QString program; // the line for Console and ShellDetached
        QStringList arguments;
        QString nativeArguments;
        bool wait = false;
        qint64 pid = 0;
        int timeLimitMs = -1;
    };

    // What runConsole returns for a line (unscripted lines print nothing).
    void scriptConsole(const QString &line, const QString &text);
    // What runWaited returns for a program; with firstArgument only for runs that begin so.
    void scriptRun(const QString &program, const ProcessRun &run,
                   const QString &firstArgument = QString());

    QList<Call> calls() const;
    // The native argument strings of the starts of one program, in order.
    QStringList nativeStarts(const QString &program) const;
    void clear();

    ConsoleOutput runConsole(const QString &line) override;
    QString startShellDetached(const QString &line, LineEnded ended = {}) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       qint64 *pid = nullptr) override;
    ProcessRun runWaited(const QString &program, const QStringList &arguments, int timeLimitMs = -1,
                         bool captureOutput = true) override;
    bool startNative(const QString &program, const QString &argumentString, bool wait) override;
    bool endProcess(qint64 pid, bool withTree) override;

private:
    void record(const Call &call);

    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QHash<QString, QString> m_console;
    QHash<QString, ProcessRun> m_runs;
};
