#include "platform/linux/linuxlauncher.h"

#include "platform/linux/clipboardreader.h"

#include "platform/linux/linuxtool.h"

#include "platform/linux/childprocess.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <limits>

namespace {

const LinuxTool LP{QStringLiteral("lp"), QStringLiteral("cups-client")};

} // namespace

TimedRunOutcome LinuxLauncher::runTimed(const TimedCommand &command, qint64 limitMs) {
    TimedRunOutcome out;
    const QStringList argv = command.programPath.isEmpty()
                                 ? QProcess::splitCommand(command.commandLine)
                                 : QStringList{command.programPath};
    if (argv.isEmpty() || argv.first().isEmpty()) {
        out.error = QStringLiteral("无法启动程序：命令为空");
        return out;
    }
    if (QFileInfo(argv.first()).isDir()) {
        out.error = QStringLiteral("无法启动程序（这是文件夹）：%1").arg(argv.first());
        return out;
    }
    // Started from the run's own thread; the session it leads is what the end takes.
    ChildProcess child = ChildProcess::spawn({argv, SpawnSpec::Output::Null});
    if (!child.started()) {
        out.error = QStringLiteral("无法启动程序：%1（%2）").arg(argv.first(), child.error());
        return out;
    }
    out.pid = child.pid();
    const qint64 limitNs =
        limitMs > std::numeric_limits<qint64>::max() / 2'000'000
            ? -1
            : ChildProcess::monotonicNs() + std::max<qint64>(limitMs, 0) * 1'000'000;
    if (child.wait(limitNs) == ChildProcess::Waited::Exited)
        return out;
    // Not reaped yet, so the id and its session still belong to this run even if it has just
    // exited.
    out.endedAtTimeLimit = true;
    child.end(true);
    child.wait(-1);
    return out;
}

QString LinuxLauncher::printDocument(const QString &path) {
    const QString label = QStringLiteral("打印文档");
    if (linuxtool::find(LP).isEmpty())
        return linuxtool::labelled(label, linuxtool::missingText(LP));
    // "--" so that a document whose name starts with "-" is not read as an option.
    const LinuxToolRun run = linuxtool::run(m_runner, LP, {QStringLiteral("--"), path});
    return linuxtool::labelled(label, run.failure);
}

QString LinuxLauncher::confirmClipboardText(const QString &text) {
    return confirmClipboardOfRun(&text);
}

QString LinuxLauncher::confirmClipboardImage() {
    return confirmClipboardOfRun(nullptr);
}
