#include "platform/windows/wincommandrunner.h"

#include "platform/windows/wincmd.h"

#include <QCoreApplication>
#include <QProcess>

#include <windows.h>

namespace {

QString commandInterpreter() {
    const QString comspec = qEnvironmentVariable("COMSPEC");
    return comspec.isEmpty() ? QStringLiteral("cmd.exe") : comspec;
}

} // namespace

bool WinCommandRunner::endProcess(qint64 pid, bool withTree) {
    if (pid <= 4 || pid == QCoreApplication::applicationPid())
        return false;
    QStringList args{QStringLiteral("/f"), QStringLiteral("/pid"), QString::number(pid)};
    if (withTree)
        args.append(QStringLiteral("/T"));
    const ProcessRun run = runWaited(QStringLiteral("taskkill"), args, -1, false);
    return run.finished && run.exitCode == 0;
}

void WinCommandRunner::setShellLine(QProcess &process, const QString &line) {
    process.setProgram(commandInterpreter());
    process.setNativeArguments(cmdArguments(line));
}

void WinCommandRunner::setNativeLine(QProcess &process, const QString &program,
                                     const QString &argumentString) {
    process.setProgram(program);
    process.setNativeArguments(argumentString);
}

void WinCommandRunner::prepareConsole(QProcess &process) {
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *args) { args->flags |= CREATE_NO_WINDOW; });
}

QString WinCommandRunner::decodeConsole(const QByteArray &bytes) {
    return decodeWindowsConsole(bytes);
}
