#include "fakes/manualclock.h"

#include <cmath>

class ManualClock::Waiter : public ClockWaiter {
public:
    explicit Waiter(const ManualClock &clock) : m_clock(clock) {}

    void waitUntilNs(qint64 deadlineNs) override {
        std::unique_lock lock(m_clock.m_mutex);
        m_clock.m_changed.wait(lock, [&] { return m_woken || m_clock.m_elapsedNs >= deadlineNs; });
        m_woken = false;
    }

    void wake() override {
        {
            std::lock_guard lock(m_clock.m_mutex);
            m_woken = true;
        }
        m_clock.m_changed.notify_all();
    }

private:
    const ManualClock &m_clock;
    bool m_woken = false; // guarded by the clock's mutex
};

double ManualClock::wallNow() const {
    const qint64 ns = wallNs();
    return static_cast<double>(ns / 1000000000) + static_cast<double>(ns % 1000000000) / 1e9;
}

qint64 ManualClock::wallNs() const {
    std::lock_guard lock(m_mutex);
    return m_wallNs;
}

qint64 ManualClock::elapsedMs() const {
    std::lock_guard lock(m_mutex);
    return m_elapsedNs / 1000000;
}

qint64 ManualClock::elapsedNs() const {
    std::lock_guard lock(m_mutex);
    return m_elapsedNs;
}

qint64 ManualClock::asleepNs() const {
    std::lock_guard lock(m_mutex);
    return m_asleepNs;
}

std::unique_ptr<ClockWaiter> ManualClock::makeWaiter() const {
    return std::make_unique<Waiter>(*this);
}

void ManualClock::advanceNs(qint64 ns) {
    {
        std::lock_guard lock(m_mutex);
        m_elapsedNs += ns;
        m_wallNs += ns;
    }
    m_changed.notify_all();
}

void ManualClock::sleepNs(qint64 ns) {
    {
        std::lock_guard lock(m_mutex);
        m_elapsedNs += ns;
        m_asleepNs += ns;
        m_wallNs += ns;
    }
    m_changed.notify_all();
}

void ManualClock::shiftWall(double seconds) {
    {
        std::lock_guard lock(m_mutex);
        m_wallNs += static_cast<qint64>(std::llround(seconds * 1e9));
    }
    m_changed.notify_all();
}
