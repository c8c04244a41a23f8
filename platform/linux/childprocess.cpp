#include "platform/linux/childprocess.h"

#include "platform/linux/childreaper.h"
#include "platform/linux/proctree.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace {

// A poll never sleeps longer than this, so a deadline days away needs no huge timeout.
constexpr qint64 SLICE_NS = 60'000'000'000LL;

int pidfdOpen(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

struct SpawnAttributes {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnAttributes() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnAttributes() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

int pollTimeoutMs(qint64 untilNs) {
    if (untilNs < 0)
        return static_cast<int>(SLICE_NS / 1'000'000);
    const qint64 left = std::clamp<qint64>(untilNs - ChildProcess::monotonicNs(), 0, SLICE_NS);
    // Rounded up: waking a little early would only poll again.
    return static_cast<int>((left + 999'999) / 1'000'000);
}

} // namespace

namespace spawnerror {

QString reason(int err) {
    QString text;
    switch (err) {
    case ENOMEM:
        text = QStringLiteral("内存不足");
        break;
    case EAGAIN:
        text = QStringLiteral("系统资源暂时不足（进程或线程数已达上限）");
        break;
    case ENOENT:
        text = QStringLiteral("找不到程序");
        break;
    case EACCES:
    case EPERM:
        text = QStringLiteral("没有执行权限");
        break;
    case EMFILE:
    case ENFILE:
        text = QStringLiteral("打开的文件过多");
        break;
    case E2BIG:
        text = QStringLiteral("命令行过长");
        break;
    case ENOEXEC:
        text = QStringLiteral("不是可执行的程序");
        break;
    case ENOSYS:
        text = QStringLiteral("系统内核不支持（需要 Linux 5.3 或更新版本）");
        break;
    default:
        text = QStringLiteral("系统错误");
        break;
    }
    return QStringLiteral("%1：%2").arg(text, QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace spawnerror

qint64 ChildProcess::monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

ChildProcess::~ChildProcess() {
    // Never left a zombie: an unwatched child still running goes to the program's reaper.
    if (m_pid > 0 && !m_reaped && !release(ChildReaper::shared(), {}).isEmpty()) {
        end(true);
        reapNow(true);
    }
    closeAll();
}

ChildProcess::ChildProcess(ChildProcess &&other) noexcept {
    *this = std::move(other);
}

ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept {
    if (this == &other)
        return *this;
    std::swap(m_pid, other.m_pid);
    std::swap(m_pidfd, other.m_pidfd);
    std::swap(m_out, other.m_out);
    std::swap(m_status, other.m_status);
    std::swap(m_reaped, other.m_reaped);
    std::swap(m_error, other.m_error);
    return *this;
}

void ChildProcess::closeAll() {
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    if (m_out >= 0)
        ::close(m_out);
    m_pidfd = m_out = -1;
}

ChildProcess ChildProcess::spawn(const SpawnSpec &spec, const StartGate &gate) {
    ChildProcess child;
    const auto fail = [&](int err) {
        child.m_error = spawnerror::reason(err);
        return std::move(child);
    };
    if (spec.argv.isEmpty() || spec.argv.first().isEmpty())
        return fail(ENOENT);
    if (const int refused = gate ? gate() : 0)
        return fail(refused);

    std::vector<QByteArray> bytes;
    bytes.reserve(spec.argv.size());
    for (const QString &a : spec.argv)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    if (spec.output == SpawnSpec::Output::Capture && ::pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(errno);
    const auto closePipe = [&] {
        for (int &fd : pipeFds)
            if (fd >= 0)
                ::close(std::exchange(fd, -1));
    };

    SpawnAttributes sa;
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (spec.newSession)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&sa.attr, flags);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&sa.attr, &none);
    // Handlers are reset by exec; only what this program ignores would pass to the child.
    sigset_t ignored;
    sigemptyset(&ignored);
    for (int sig = 1; sig < SIGRTMIN; ++sig) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            sigaddset(&ignored, sig);
    }
    posix_spawnattr_setsigdefault(&sa.attr, &ignored);
    posix_spawn_file_actions_addopen(&sa.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    switch (spec.output) {
    case SpawnSpec::Output::Null:
        posix_spawn_file_actions_addopen(&sa.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&sa.actions, STDOUT_FILENO, STDERR_FILENO);
        break;
    case SpawnSpec::Output::Capture:
        posix_spawn_file_actions_adddup2(&sa.actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&sa.actions, pipeFds[1], STDERR_FILENO);
        break;
    case SpawnSpec::Output::Inherit:
        break;
    }

    pid_t pid = 0;
    const bool search = !spec.argv.first().contains(QLatin1Char('/'));
    const int err = search
                        ? posix_spawnp(&pid, argv[0], &sa.actions, &sa.attr, argv.data(), environ)
                        : posix_spawn(&pid, argv[0], &sa.actions, &sa.attr, argv.data(), environ);
    if (err != 0) {
        closePipe();
        return fail(err);
    }
    child.m_pid = pid;
    child.m_pidfd = pidfdOpen(pid);
    if (child.m_pidfd < 0) {
        // Without its pidfd the child cannot be watched: it is ended and reaped at once.
        const int pidfdErr = errno;
        closePipe();
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        child.reapNow(true);
        child.m_pid = 0;
        return fail(pidfdErr);
    }
    if (pipeFds[1] >= 0)
        ::close(std::exchange(pipeFds[1], -1));
    if (pipeFds[0] >= 0) {
        child.m_out = std::exchange(pipeFds[0], -1);
        ::fcntl(child.m_out, F_SETFL, ::fcntl(child.m_out, F_GETFL) | O_NONBLOCK);
    }
    return child;
}

bool ChildProcess::reapNow(bool block) {
    if (m_reaped)
        return true;
    siginfo_t info{};
    const int options = WEXITED | (block ? 0 : WNOHANG);
    int rc = 0;
    do {
        rc = m_pidfd >= 0 ? ::waitid(static_cast<idtype_t>(P_PIDFD), m_pidfd, &info, options)
                          : ::waitid(P_PID, static_cast<id_t>(m_pid), &info, options);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 || info.si_pid == 0)
        return false;
    m_reaped = true;
    m_status = info.si_code == CLD_EXITED ? info.si_status : -1;
    return true;
}

void ChildProcess::drain(QByteArray *output) {
    if (m_out < 0)
        return;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n > 0) {
            if (output)
                output->append(buffer, static_cast<qsizetype>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {
            ::close(m_out);
            m_out = -1;
        }
        return;
    }
}

ChildProcess::Waited ChildProcess::wait(qint64 deadlineNs, qint64 idleNs, QByteArray *output) {
    if (m_pid <= 0 || m_reaped)
        return Waited::Exited;
    qint64 idleUntil = idleNs >= 0 ? monotonicNs() + idleNs : -1;
    for (;;) {
        const qint64 now = monotonicNs();
        if (deadlineNs >= 0 && now >= deadlineNs)
            return Waited::TimedOut;
        if (idleUntil >= 0 && now >= idleUntil)
            return Waited::Idle;
        qint64 until = deadlineNs;
        if (idleUntil >= 0 && (until < 0 || idleUntil < until))
            until = idleUntil;
        pollfd fds[2] = {{m_pidfd, POLLIN, 0}, {m_out, POLLIN, 0}};
        const int rc = ::poll(fds, m_out >= 0 ? 2 : 1, pollTimeoutMs(until));
        if (rc < 0 && errno != EINTR)
            return reapNow(true), drain(output), Waited::Exited;
        if (m_out >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const qsizetype before = output ? output->size() : 0;
            const bool wasOpen = m_out >= 0;
            drain(output);
            if (wasOpen && m_out >= 0 && idleNs >= 0 && (!output || output->size() > before))
                idleUntil = monotonicNs() + idleNs;
        }
        if (fds[0].revents & POLLIN) {
            reapNow(true);
            // What is already in the pipe; a child that outlives it may keep the pipe open.
            drain(output);
            return Waited::Exited;
        }
    }
}

void ChildProcess::end(bool withTree) {
    if (m_pid <= 0 || m_reaped)
        return;
    proctree::endProcess(m_pid, withTree);
}

QString ChildProcess::release(ChildReaper &reaper, std::function<void(int status)> ended) {
    if (m_pid <= 0 || m_reaped)
        return QString();
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
    const QString error = reaper.watch(m_pid, m_pidfd, std::move(ended));
    if (!error.isEmpty())
        return error;
    m_pidfd = -1;
    m_pid = 0;
    return QString();
}
