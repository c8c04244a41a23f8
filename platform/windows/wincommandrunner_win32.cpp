#include "platform/windows/wincommandrunner.h"

#include "platform/windows/wincmd.h"
#include "platform/windows/winquote.h"
#include "platform/windows/winreaper.h"

#include "core/diag.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <vector>

#include <windows.h>

#include <tlhelp32.h>

namespace {

ULONGLONG startTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The processes below root, parents before their children. A process only counts as a child
// when it started after its parent: a parent id may be a reused number of a long-gone process.
std::vector<DWORD> descendantsOf(DWORD root, ULONGLONG rootStart) {
    std::vector<std::pair<DWORD, DWORD>> parentOf; // (process, parent)
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {};
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        parentOf.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
    CloseHandle(snapshot);

    std::vector<std::pair<DWORD, ULONGLONG>> found{{root, rootStart}};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const auto &[child, parent] : parentOf) {
            if (parent != found[i].first || child == root)
                continue;
            HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, child);
            if (!h)
                continue;
            const ULONGLONG start = startTime(h);
            CloseHandle(h);
            const bool known = std::any_of(found.begin(), found.end(),
                                           [&](const auto &f) { return f.first == child; });
            if (!known && start >= found[i].second)
                found.emplace_back(child, start);
        }
    }
    std::vector<DWORD> out;
    for (std::size_t i = 1; i < found.size(); ++i)
        out.push_back(found[i].first);
    return out;
}

QString commandInterpreter() {
    const QString comspec = qEnvironmentVariable("COMSPEC");
    return comspec.isEmpty() ? QStringLiteral("cmd.exe") : comspec;
}

} // namespace

bool WinCommandRunner::endProcess(qint64 pid, bool withTree) {
    if (pid <= 4 || pid == QCoreApplication::applicationPid())
        return false;
    const auto root = static_cast<DWORD>(pid);
    HANDLE process =
        OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, root);
    if (!process)
        return false;
    // The tree is taken before anything ends, so no child is orphaned and missed.
    const std::vector<DWORD> descendants =
        withTree ? descendantsOf(root, startTime(process)) : std::vector<DWORD>();
    const bool ended = TerminateProcess(process, 1);
    CloseHandle(process);
    for (DWORD child : descendants) {
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, child)) {
            TerminateProcess(h, 1);
            CloseHandle(h);
        }
    }
    return ended;
}

QString WinCommandRunner::startShellDetached(const QString &line, LineEnded ended) {
    // The line would reach cmd cut at the NUL: a different command from the one stored.
    if (line.contains(QChar(0)))
        return QStringLiteral("命令含有空字符");
    const QString shell = commandInterpreter();
    const QString error = winreaper::start(
        shell, quoteWinArg(shell, true) + QLatin1Char(' ') + cmdArguments(line), std::move(ended));
    if (!error.isEmpty())
        diag::write(
            QStringLiteral("shell line could not start: %1 (%2)").arg(line.left(300), error));
    return error;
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
