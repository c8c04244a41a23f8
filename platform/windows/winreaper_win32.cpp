#include "platform/windows/winreaper.h"

#include "core/diag.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(Handle &&o) noexcept : h(std::exchange(o.h, nullptr)) {}
    Handle &operator=(Handle &&o) noexcept {
        std::swap(h, o.h);
        return *this;
    }
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

struct Watch {
    DWORD pid = 0;
    Handle process;
    Handle job;
    winreaper::Ended ended;
};

QString systemMessage(DWORD code) {
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = text ? QString::fromWCharArray(text).trimmed() : QString();
    if (text)
        LocalFree(text);
    return QStringLiteral("%1（错误 %2）").arg(message).arg(code);
}

// Exit codes in the NTSTATUS error range are crashes and unhandled exceptions.
int statusOf(HANDLE process) {
    DWORD code = 0;
    if (!GetExitCodeProcess(process, &code) || (code & 0xC0000000u) == 0xC0000000u)
        return -1;
    return static_cast<int>(code);
}

class Reaper {
public:
    static Reaper &shared() {
        // Never destroyed: lines may still end while the program exits.
        static Reaper *reaper = new Reaper();
        return *reaper;
    }

    QString start(const QString &program, const QString &commandLine, winreaper::Ended ended,
                  qint64 *pid);
    int watching() {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_watches.size());
    }

private:
    QString startThreadLocked();
    static DWORD WINAPI threadMain(LPVOID self);
    void loop();

    std::mutex m_mutex;
    std::unordered_map<ULONG_PTR, Watch> m_watches;
    ULONG_PTR m_nextKey = 0;
    HANDLE m_port = nullptr;
    bool m_running = false;
};

QString Reaper::startThreadLocked() {
    if (!m_port)
        m_port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (!m_port)
        return systemMessage(GetLastError());
    if (m_running)
        return QString();
    HANDLE thread = CreateThread(nullptr, 256 * 1024, &Reaper::threadMain, this,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread)
        return systemMessage(GetLastError());
    CloseHandle(thread);
    m_running = true;
    return QString();
}

QString Reaper::start(const QString &program, const QString &commandLine, winreaper::Ended ended,
                      qint64 *pid) {
    std::lock_guard lock(m_mutex);
    if (const QString error = startThreadLocked(); !error.isEmpty())
        return QStringLiteral("无法等待进程结束：") + error;
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!job.h)
        return systemMessage(GetLastError());
    const ULONG_PTR key = ++m_nextKey;
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT port{};
    port.CompletionKey = reinterpret_cast<PVOID>(key);
    port.CompletionPort = m_port;
    if (!SetInformationJobObject(job.h, JobObjectAssociateCompletionPortInformation, &port,
                                 sizeof port))
        return systemMessage(GetLastError());

    // Input from NUL; the line keeps the program's output channels, as a detached one would.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr));
    std::vector<HANDLE> passed;
    if (input.h != INVALID_HANDLE_VALUE)
        passed.push_back(input.h);
    Handle output, error;
    const auto forward = [&](DWORD which, Handle &into) {
        HANDLE h = GetStdHandle(which);
        if (h && h != INVALID_HANDLE_VALUE &&
            DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &into.h, 0, TRUE,
                            DUPLICATE_SAME_ACCESS))
            passed.push_back(into.h);
    };
    forward(STD_OUTPUT_HANDLE, output);
    forward(STD_ERROR_HANDLE, error);

    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    si.StartupInfo.hStdInput = input.h;
    si.StartupInfo.hStdOutput = output.h;
    si.StartupInfo.hStdError = error.h;
    // Only these handles are inherited, whatever else of the program's is inheritable.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    bool listed =
        !passed.empty() && InitializeProcThreadAttributeList(list, 1, 0, &size) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, passed.data(),
                                  passed.size() * sizeof(HANDLE), nullptr, nullptr);
    if (listed)
        si.lpAttributeList = list;

    std::wstring line = commandLine.toStdWString();
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    const std::wstring application = program.toStdWString();
    DWORD flags =
        CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    // As a console line of a program without a console: no window of its own.
    if (!GetConsoleWindow())
        flags |= CREATE_NO_WINDOW;
    PROCESS_INFORMATION pi{};
    const BOOL created = CreateProcessW(application.empty() ? nullptr : application.c_str(),
                                        buffer.data(), nullptr, nullptr, listed ? TRUE : FALSE,
                                        flags, nullptr, nullptr, &si.StartupInfo, &pi);
    const DWORD createError = GetLastError();
    if (listed)
        DeleteProcThreadAttributeList(list);
    if (!created)
        return systemMessage(createError);
    Handle thread(pi.hThread);
    Watch watch;
    watch.pid = pi.dwProcessId;
    watch.process = Handle(pi.hProcess);
    if (!AssignProcessToJobObject(job.h, watch.process.h)) {
        const DWORD assignError = GetLastError();
        TerminateProcess(watch.process.h, 1);
        return QStringLiteral("无法等待进程结束：") + systemMessage(assignError);
    }
    watch.job = std::move(job);
    watch.ended = std::move(ended);
    if (pid)
        *pid = static_cast<qint64>(pi.dwProcessId);
    // Listed before it runs, so its end always finds its watch.
    m_watches.emplace(key, std::move(watch));
    ResumeThread(thread.h);
    return QString();
}

DWORD WINAPI Reaper::threadMain(LPVOID self) {
    static_cast<Reaper *>(self)->loop();
    return 0;
}

void Reaper::loop() {
    for (;;) {
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        if (!GetQueuedCompletionStatus(m_port, &message, &key, &detail, INFINITE))
            continue;
        if (message != JOB_OBJECT_MSG_EXIT_PROCESS &&
            message != JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS)
            continue;
        const auto exited = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
        Watch watch;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_watches.find(key);
            // Children of the line end in its job too; only the line itself is its end.
            if (it == m_watches.end() || it->second.pid != exited)
                continue;
            watch = std::move(it->second);
            m_watches.erase(it);
        }
        WaitForSingleObject(watch.process.h, INFINITE);
        const int status = statusOf(watch.process.h);
        if (!watch.ended)
            continue;
        // A callback that fails must not take the reaper, and every other line, with it.
        try {
            watch.ended(status);
        } catch (...) {
            diag::write(QStringLiteral("end of process %1 not handled").arg(watch.pid));
        }
    }
}

} // namespace

namespace winreaper {

QString start(const QString &program, const QString &commandLine, Ended ended, qint64 *pid) {
    try {
        return Reaper::shared().start(program, commandLine, std::move(ended), pid);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

int watching() {
    return Reaper::shared().watching();
}

} // namespace winreaper
