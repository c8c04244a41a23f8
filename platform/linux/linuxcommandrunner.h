#pragma once

#include "platform/qprocessrunner.h"

// Lines go through /bin/sh; each started process leads a session of its own so that ending it
// takes its children along.
class LinuxCommandRunner : public QProcessRunner {
public:
    using QProcessRunner::QProcessRunner;

    bool endProcess(qint64 pid, bool withTree) override;

protected:
    void setShellLine(QProcess &process, const QString &line) override;
    void setNativeLine(QProcess &process, const QString &program,
                       const QString &argumentString) override;
    void prepareChild(QProcess &process) override;
    QString decodeConsole(const QByteArray &bytes) override;
};
