#pragma once

#include "platform/qprocessrunner.h"

// Lines go through cmd; console output is read as the code page of a Chinese console writes it;
// a process tree is ended process by process, found through a snapshot of all processes.
class WinCommandRunner : public QProcessRunner {
public:
    using QProcessRunner::QProcessRunner;

    bool endProcess(qint64 pid, bool withTree) override;
    // Started here, then watched by the program's one reaper.
    QString startShellDetached(const QString &line, LineEnded ended = {}) override;

protected:
    void setShellLine(QProcess &process, const QString &line) override;
    void setNativeLine(QProcess &process, const QString &program,
                       const QString &argumentString) override;
    void prepareConsole(QProcess &process) override;
    QString decodeConsole(const QByteArray &bytes) override;
};
