#include "platform/windows/winprocesses.h"

#include "platform/commandrunner.h"
#include "platform/windows/wincmd.h"

#include <QRegularExpression>

const QStringList STRS_SYSTEM_PROCESS_NAMES = {QStringLiteral("System Idle Process"),
                                               QStringLiteral("System"),
                                               QStringLiteral("Idle"),
                                               QStringLiteral("smss.exe"),
                                               QStringLiteral("csrss.exe"),
                                               QStringLiteral("wininit.exe"),
                                               QStringLiteral("services.exe"),
                                               QStringLiteral("lsass.exe"),
                                               QStringLiteral("lsm.exe"),
                                               QStringLiteral("winlogon.exe"),
                                               QStringLiteral("spoolsv.exe"),
                                               QStringLiteral("explorer.exe"),
                                               QStringLiteral("svchost.exe"),
                                               QStringLiteral("dwm.exe"),
                                               QStringLiteral("conhost.exe"),
                                               QStringLiteral("audiodg.exe"),
                                               QStringLiteral("alg.exe"),
                                               QStringLiteral("ddhelp.exe"),
                                               QStringLiteral("inetinfo.exe"),
                                               QStringLiteral("mdm.exe"),
                                               QStringLiteral("taskmgr.exe")};

namespace {

bool isDigits(const QString &text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The text after the first line that starts with the label, optional blanks, ":" and at least
// one blank; empty when there is none.
QString field(const QStringList &lines, const QString &label) {
    for (const QString &line : lines) {
        if (!line.startsWith(label))
            continue;
        qsizetype i = label.size();
        while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
            ++i;
        if (i >= line.size() || line.at(i) != u':')
            continue;
        ++i;
        if (i >= line.size() || (line.at(i) != u' ' && line.at(i) != u'\t'))
            continue;
        while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
            ++i;
        return line.mid(i);
    }
    return QString();
}

} // namespace

QStringList tasklistArguments(const QString &pid) {
    QStringList args{QStringLiteral("/V"), QStringLiteral("/FO"), QStringLiteral("LIST")};
    if (!pid.isEmpty())
        args << QStringLiteral("/FI") << QStringLiteral("PID eq %1").arg(pid);
    return args;
}

QStringList taskkillArguments(const QString &imageName, const QString &pid, bool withChildren) {
    QStringList args{QStringLiteral("/f")};
    if (!imageName.isEmpty())
        args << QStringLiteral("/im") << imageName;
    else
        args << QStringLiteral("/pid") << pid;
    if (withChildren)
        args << QStringLiteral("/T");
    return args;
}

QList<ProcessRecord> parseTasklist(const QString &text) {
    QString clean = text;
    clean.remove(u'\r');
    QList<ProcessRecord> out;
    for (const QString &block : clean.split(QStringLiteral("\n\n"))) {
        const QStringList lines = block.split(u'\n');
        ProcessRecord r;
        r.imageName = field(lines, QStringLiteral("映像名称"));
        r.pid = field(lines, QStringLiteral("PID")).trimmed();
        // A block cut short holds no usable id; ending "it" could only end something else.
        if (r.imageName.isEmpty() || !isDigits(r.pid))
            continue;
        r.windowTitle = field(lines, QStringLiteral("窗口标题"));
        if (r.windowTitle == QStringLiteral("暂缺"))
            r.windowTitle.clear();
        QString memory = field(lines, QStringLiteral("内存使用"));
        memory.chop(2);
        memory.remove(u',');
        r.memoryKb = memory.trimmed().toLongLong();
        out.append(r);
    }
    return out;
}

QList<ProcessRecord> WinProcesses::run(const QStringList &arguments) {
    const ProcessRun run = m_runner.runWaited(STR_TASKLIST_PROGRAM, arguments);
    if (!run.started)
        return {};
    return parseTasklist(decodeWindowsConsole(run.output));
}

QList<ProcessRecord> WinProcesses::list() {
    return run(tasklistArguments());
}

std::optional<ProcessRecord> WinProcesses::find(const QString &pid) {
    if (!isDigits(pid))
        return std::nullopt;
    for (const ProcessRecord &r : run(tasklistArguments(pid)))
        if (r.pid == pid)
            return r;
    return std::nullopt;
}

QString WinProcesses::executablePath(const QString &pid) {
    if (!isDigits(pid) || !m_pathOf)
        return QString();
    return m_pathOf(pid.toLongLong());
}

QString WinProcesses::kill(const QStringList &arguments, bool noneIsFine) {
    const ProcessRun run = m_runner.runWaited(STR_TASKKILL_PROGRAM, arguments);
    // 128: no process matched, which by name is no failure.
    const QString failure =
        winToolFailure(STR_TASKKILL_PROGRAM, run, -1,
                       noneIsFine ? std::initializer_list<int>{128} : std::initializer_list<int>{});
    return failure.isEmpty() ? QString() : QStringLiteral("【结束进程】") + failure;
}

QString WinProcesses::endByName(const QString &imageName, bool withChildren) {
    return kill(taskkillArguments(imageName, QString(), withChildren), true);
}

QString WinProcesses::endByPid(const QString &pid, bool withChildren) {
    if (!isDigits(pid))
        return QStringLiteral("【结束进程】“%1”不是有效的进程 PID").arg(pid);
    return kill(taskkillArguments(QString(), pid, withChildren), false);
}
