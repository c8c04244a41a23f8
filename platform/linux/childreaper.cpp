#include "platform/linux/childreaper.h"

#include "core/diag.h"
#include "platform/linux/childprocess.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <vector>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace {

// The reaper only waits and calls back; a database write in a callback fits easily.
constexpr size_t REAPER_STACK_BYTES = 512 * 1024;
constexpr int EVENTS_PER_WAKE = 64;

// Every watched child holds a pidfd; the usual soft limit of 1024 would cap the lines that may
// run at once far below what the system allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

ChildReaper::ChildReaper(StartGate gate) : m_gate(std::move(gate)) {}

ChildReaper::~ChildReaper() {
    std::unique_lock lock(m_mutex);
    if (m_running) {
        const uint64_t one = 1;
        m_running = false;
        lock.unlock();
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
        pthread_join(m_thread, nullptr);
        lock.lock();
    }
    // Children still running are left; their pidfds close with the reaper.
    for (auto &[fd, watch] : m_watches)
        ::close(fd);
    m_watches.clear();
    if (m_epoll >= 0)
        ::close(m_epoll);
    if (m_wake >= 0)
        ::close(m_wake);
}

ChildReaper &ChildReaper::shared() {
    // Never destroyed: lines may still end while the program exits.
    static ChildReaper *reaper = [] {
        auto *made = new ChildReaper();
        std::atexit([] { shared().quiesce(); });
        return made;
    }();
    return *reaper;
}

void ChildReaper::quiesce() {
    std::unique_lock lock(m_mutex);
    m_quiet = true;
    m_called.wait(lock, [this] { return !m_calling; });
}

int ChildReaper::watching() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_watches.size());
}

QString ChildReaper::startLocked() {
    if (m_running)
        return QString();
    if (m_epoll < 0) {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        if (m_epoll < 0)
            return spawnerror::reason(errno);
    }
    if (m_wake < 0) {
        m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_wake < 0)
            return spawnerror::reason(errno);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = m_wake;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev) != 0) {
            const int err = errno;
            ::close(m_wake);
            m_wake = -1;
            return spawnerror::reason(err);
        }
        raiseDescriptorLimit();
    }
    if (const int refused = m_gate ? m_gate() : 0)
        return spawnerror::reason(refused);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, REAPER_STACK_BYTES);
    const int err = pthread_create(&m_thread, &attr, &ChildReaper::threadMain, this);
    pthread_attr_destroy(&attr);
    if (err != 0)
        return spawnerror::reason(err);
    m_running = true;
    return QString();
}

QString ChildReaper::watch(pid_t pid, int pidfd, Ended ended) {
    std::lock_guard lock(m_mutex);
    if (const QString error = startLocked(); !error.isEmpty())
        return QStringLiteral("无法等待进程结束（%1）").arg(error);
    try {
        m_watches.emplace(pidfd, Watch{pid, std::move(ended)});
    } catch (const std::exception &) {
        return QStringLiteral("无法等待进程结束（%1）").arg(spawnerror::reason(ENOMEM));
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = pidfd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, pidfd, &ev) != 0) {
        const int err = errno;
        m_watches.erase(pidfd);
        return QStringLiteral("无法等待进程结束（%1）").arg(spawnerror::reason(err));
    }
    return QString();
}

void *ChildReaper::threadMain(void *self) {
    static_cast<ChildReaper *>(self)->loop();
    return nullptr;
}

void ChildReaper::loop() {
    epoll_event events[EVENTS_PER_WAKE];
    for (;;) {
        const int n = ::epoll_wait(m_epoll, events, EVENTS_PER_WAKE, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            diag::write(QStringLiteral("child reaper stopped: epoll_wait failed (%1)").arg(errno));
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_wake) {
                std::lock_guard lock(m_mutex);
                if (!m_running)
                    return;
                continue;
            }
            Watch watch{0, {}};
            {
                std::lock_guard lock(m_mutex);
                const auto it = m_watches.find(fd);
                if (it == m_watches.end())
                    continue;
                watch = std::move(it->second);
                m_watches.erase(it);
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
                if (m_quiet)
                    watch.ended = nullptr;
                m_calling = static_cast<bool>(watch.ended);
            }
            siginfo_t info{};
            int rc = 0;
            do {
                rc = ::waitid(static_cast<idtype_t>(P_PIDFD), fd, &info, WEXITED);
            } while (rc != 0 && errno == EINTR);
            ::close(fd);
            const int status = rc == 0 && info.si_code == CLD_EXITED ? info.si_status : -1;
            if (!watch.ended)
                continue;
            // A callback that fails must not take the reaper, and every other child, with it.
            try {
                watch.ended(status);
            } catch (const std::exception &e) {
                diag::write(QStringLiteral("end of process %1 not handled: %2")
                                .arg(watch.pid)
                                .arg(QString::fromLocal8Bit(e.what())));
            } catch (...) {
                diag::write(QStringLiteral("end of process %1 not handled").arg(watch.pid));
            }
            {
                std::lock_guard lock(m_mutex);
                m_calling = false;
            }
            m_called.notify_all();
        }
    }
}
