#include "platform/windows/winlauncher.h"

#include "platform/windows/winquote.h"

#include <QDeadlineTimer>
#include <QDir>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h)
            CloseHandle(h);
    }
};

} // namespace

TimedRunOutcome WinLauncher::runTimed(const TimedCommand &command, qint64 limitMs) {
    TimedRunOutcome out;
    // The line is handed over unchanged, without a command interpreter; a program path is
    // started as it is, with no arguments.
    const bool byPath = !command.programPath.isEmpty();
    const QString program = QDir::toNativeSeparators(command.programPath);
    std::wstring line = (byPath ? quoteWinArg(program, true) : command.commandLine).toStdWString();
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    const std::wstring application = program.toStdWString();
    Handle job{CreateJobObjectW(nullptr, nullptr)};
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(byPath ? application.c_str() : nullptr, buffer.data(), nullptr, nullptr,
                        FALSE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi)) {
        out.error = QStringLiteral("无法启动程序：%1（错误 %2）")
                        .arg(byPath ? program : command.commandLine)
                        .arg(GetLastError());
        return out;
    }
    Handle process{pi.hProcess};
    Handle thread{pi.hThread};
    // Put in the job before it runs, so that every child it starts belongs to the job too.
    const bool inJob = job.h && AssignProcessToJobObject(job.h, process.h);
    ResumeThread(thread.h);
    out.pid = static_cast<qint64>(pi.dwProcessId);
    QDeadlineTimer deadline(limitMs);
    DWORD wait = WAIT_TIMEOUT;
    while (wait == WAIT_TIMEOUT && !deadline.hasExpired())
        wait = WaitForSingleObject(
            process.h, static_cast<DWORD>(std::min<qint64>(deadline.remainingTime(), 60'000)));
    if (wait == WAIT_TIMEOUT) {
        // The handle is still open, so the process and its id are still this run's.
        out.endedAtTimeLimit = true;
        if (inJob)
            TerminateJobObject(job.h, 1);
        else
            TerminateProcess(process.h, 1);
        WaitForSingleObject(process.h, INFINITE);
    }
    return out;
}

QString WinLauncher::printDocument(const QString &path) {
    return winlauncher::printDocument(m_runner, path);
}

std::optional<QString> WinLauncher::copyFileToClipboard(bool image, const QString &path) {
    return winlauncher::copyFileToClipboard(m_runner, image, path);
}
