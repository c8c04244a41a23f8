#include "fakes/manualclock.h"

class ManualClock::Waiter : public ClockWaiter {
public:
    explicit Waiter(const ManualClock &clock) : m_clock(clock) {}

    void waitUntil(qint64 deadlineMs) override {
        std::unique_lock lock(m_clock.m_mutex);
        m_clock.m_changed.wait(lock, [&] { return m_woken || m_clock.m_elapsed >= deadlineMs; });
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
    std::lock_guard lock(m_mutex);
    return m_wall;
}

qint64 ManualClock::elapsedMs() const {
    std::lock_guard lock(m_mutex);
    return m_elapsed;
}

std::unique_ptr<ClockWaiter> ManualClock::makeWaiter() const {
    return std::make_unique<Waiter>(*this);
}

void ManualClock::advanceMs(qint64 ms) {
    {
        std::lock_guard lock(m_mutex);
        m_elapsed += ms;
        m_wall += ms / 1000.0;
    }
    m_changed.notify_all();
}

void ManualClock::shiftWall(double seconds) {
    {
        std::lock_guard lock(m_mutex);
        m_wall += seconds;
    }
    m_changed.notify_all();
}
