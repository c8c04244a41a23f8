#include "platform/linux/linuxlauncher.h"

#include "platform/linux/clipboardreader.h"

#include "platform/linux/linuxtool.h"
#include "platform/linux/proctree.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

const LinuxTool LP{QStringLiteral("lp"), QStringLiteral("cups-client")};

// Waits in slices: a run time of days does not fit one int of milliseconds.
bool waitFinished(QProcess &p, qint64 limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (p.state() != QProcess::NotRunning) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return p.state() == QProcess::NotRunning;
        p.waitForFinished(static_cast<int>(std::min<qint64>(left, 60'000)));
    }
    return true;
}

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
    QProcess p;
    p.setProgram(argv.first());
    p.setArguments(argv.mid(1));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    if (!p.waitForStarted(30'000)) {
        out.error = QStringLiteral("无法启动程序：%1").arg(argv.first());
        return out;
    }
    out.pid = p.processId();
    if (waitFinished(p, limitMs))
        return out;
    // Not reaped yet, so the id and its group still belong to this run even if it has just
    // exited.
    if (p.state() == QProcess::Running) {
        out.endedAtTimeLimit = true;
        proctree::endProcess(out.pid, true);
    }
    p.waitForFinished(-1);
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
