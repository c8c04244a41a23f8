#include "core/clock.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

constexpr qint64 SLICE_MS = 1000;

// Sleeps in real time and re-reads the clock at least once a second.
class SliceWaiter : public ClockWaiter {
public:
    explicit SliceWaiter(const Clock &clock) : m_clock(clock) {}

    void waitUntilNs(qint64 deadlineNs) override {
        std::unique_lock lock(m_mutex);
        const qint64 left = deadlineNs - m_clock.elapsedNs();
        if (left > 0 && !m_woken)
            m_cv.wait_for(lock, std::chrono::nanoseconds(std::min(left, SLICE_MS * 1000000)),
                          [this] { return m_woken; });
        m_woken = false;
    }

    void wake() override {
        {
            std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_cv.notify_all();
    }

private:
    const Clock &m_clock;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
};

#ifdef Q_OS_LINUX
// An absolute timer on CLOCK_BOOTTIME, so a deadline that passes during suspend fires on resume,
// and an eventfd for wake().
class BoottimeWaiter : public ClockWaiter {
public:
    BoottimeWaiter() {
        m_timer = timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
        m_event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~BoottimeWaiter() override {
        if (m_timer >= 0)
            close(m_timer);
        if (m_event >= 0)
            close(m_event);
    }
    BoottimeWaiter(const BoottimeWaiter &) = delete;
    BoottimeWaiter &operator=(const BoottimeWaiter &) = delete;

    bool isValid() const { return m_timer >= 0 && m_event >= 0; }

    void waitUntilNs(qint64 deadlineNs) override {
        // A zero expiry would disarm the timer instead of firing it.
        if (deadlineNs <= 0)
            deadlineNs = 1;
        itimerspec expiry{};
        expiry.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1000000000);
        expiry.it_value.tv_nsec = static_cast<long>(deadlineNs % 1000000000);
        // Should the timer refuse the deadline, re-check once a second instead of never.
        const int timeoutMs =
            timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &expiry, nullptr) == 0 ? -1 : 1000;
        pollfd fds[2] = {{m_timer, POLLIN, 0}, {m_event, POLLIN, 0}};
        while (poll(fds, 2, timeoutMs) < 0 && errno == EINTR) {
        }
        quint64 count = 0;
        if (fds[0].revents & POLLIN)
            (void)!read(m_timer, &count, sizeof count);
        if (fds[1].revents & POLLIN)
            (void)!read(m_event, &count, sizeof count);
    }

    void wake() override {
        const quint64 one = 1;
        (void)!write(m_event, &one, sizeof one);
    }

private:
    int m_timer = -1;
    int m_event = -1;
};
#endif

#ifdef Q_OS_WIN
using QueryTime = VOID(WINAPI *)(PULONGLONG);

// The interrupt time counts sleep and is precise to 100 ns; it is looked up because Windows
// before 10 lacks it, and the tick count (whole milliseconds, in steps of up to 16) stands in.
QueryTime preciseInterruptTime() {
    static const QueryTime query = [] {
        const HMODULE kernel = GetModuleHandleW(L"kernelbase.dll");
        return kernel ? reinterpret_cast<QueryTime>(reinterpret_cast<void (*)()>(
                            GetProcAddress(kernel, "QueryInterruptTimePrecise")))
                      : nullptr;
    }();
    return query;
}
#endif

} // namespace

std::unique_ptr<ClockWaiter> Clock::makeWaiter() const {
    return std::make_unique<SliceWaiter>(*this);
}

qint64 Clock::wallNs() const {
    return wallNsAtOrAfter(wallNow());
}

qint64 wallNsAtOrAfter(double seconds) {
    constexpr double LIMIT = 9.2e9; // seconds that still fit in a qint64 of nanoseconds
    if (!(seconds > -LIMIT))
        return -static_cast<qint64>(LIMIT * 1e9);
    if (seconds >= LIMIT)
        return static_cast<qint64>(LIMIT * 1e9);
    // Whole seconds and the fraction apart: the subtraction is exact, and the product of the
    // whole number is not rounded the way seconds * 1e9 would be.
    const double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    return static_cast<qint64>(whole) * 1000000000 + static_cast<qint64>(std::ceil(fraction * 1e9));
}

double SystemClock::wallNow() const {
    const qint64 ns = wallNs();
    return static_cast<double>(ns / 1000000000) + static_cast<double>(ns % 1000000000) / 1e9;
}

qint64 SystemClock::wallNs() const {
#ifdef Q_OS_WIN
    // 100 ns units since 1601.
    FILETIME ft{};
    GetSystemTimePreciseAsFileTime(&ft);
    const qint64 units = (static_cast<qint64>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return (units - 116444736000000000LL) * 100;
#else
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#endif
}

qint64 SystemClock::elapsedMs() const {
    return elapsedNs() / 1000000;
}

qint64 SystemClock::elapsedNs() const {
#ifdef Q_OS_WIN
    // Both count time spent in sleep, unlike the unbiased interrupt time.
    if (const QueryTime query = preciseInterruptTime()) {
        ULONGLONG units = 0;
        query(&units);
        return static_cast<qint64>(units) * 100;
    }
    return static_cast<qint64>(GetTickCount64()) * 1000000;
#else
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<qint64>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#endif
}

qint64 SystemClock::asleepNs() const {
#ifdef Q_OS_WIN
    // The unbiased interrupt time leaves out sleep; it shares the 100 ns units.
    ULONGLONG unbiased = 0;
    if (!preciseInterruptTime() || !QueryUnbiasedInterruptTime(&unbiased))
        return 0;
    const qint64 awake = static_cast<qint64>(unbiased) * 100;
    return std::max<qint64>(0, elapsedNs() - awake);
#elif defined(CLOCK_BOOTTIME)
    timespec awake{};
    clock_gettime(CLOCK_MONOTONIC, &awake);
    const qint64 awakeNs = static_cast<qint64>(awake.tv_sec) * 1000000000 + awake.tv_nsec;
    return std::max<qint64>(0, elapsedNs() - awakeNs);
#else
    return 0;
#endif
}

std::unique_ptr<ClockWaiter> SystemClock::makeWaiter() const {
#ifdef Q_OS_LINUX
    auto waiter = std::make_unique<BoottimeWaiter>();
    if (waiter->isValid())
        return waiter;
#endif
    return Clock::makeWaiter();
}

Clock &systemClock() {
    static SystemClock clock;
    return clock;
}
