#include "platform/linux/linuxcommandrunner.h"

#include "platform/linux/linuxconsole.h"
#include "platform/linux/proctree.h"

#include <QProcess>

#include <unistd.h>

bool LinuxCommandRunner::endProcess(qint64 pid, bool withTree) {
    return proctree::endProcess(pid, withTree);
}

void LinuxCommandRunner::setShellLine(QProcess &process, const QString &line) {
    process.setProgram(QStringLiteral("/bin/sh"));
    // "--" ends the shell's options: a line that starts with "-" is a command, not an option.
    process.setArguments({QStringLiteral("-c"), QStringLiteral("--"), line});
}

// No shell: the string is split the way a command line is read, then started directly.
void LinuxCommandRunner::setNativeLine(QProcess &process, const QString &program,
                                       const QString &argumentString) {
    process.setProgram(program);
    process.setArguments(QProcess::splitCommand(argumentString));
}

void LinuxCommandRunner::prepareChild(QProcess &process) {
    process.setChildProcessModifier([] { ::setsid(); });
}

QString LinuxCommandRunner::decodeConsole(const QByteArray &bytes) {
    return decodeLinuxConsole(bytes);
}
