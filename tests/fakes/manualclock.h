#pragma once

#include "core/clock.h"

#include <condition_variable>
#include <mutex>

// A clock that moves only when a test moves it. Waiters on it wake as soon as the elapsed
// clock reaches their deadline, the way a boot-time timer fires on resume.
class ManualClock : public Clock {
public:
    static constexpr double START_WALL = 1700000000.0;
    static constexpr qint64 START_ELAPSED_MS = 5000000;

    // Stands at the given wall time (seconds since the epoch).
    explicit ManualClock(double wall = START_WALL) : m_wallNs(wallNsAtOrAfter(wall)) {}

    double wallNow() const override;
    qint64 wallNs() const override;
    qint64 elapsedMs() const override;
    qint64 elapsedNs() const override;
    qint64 asleepNs() const override;
    std::unique_ptr<ClockWaiter> makeWaiter() const override;

    // Time passes while the computer is awake: both readings move on.
    void advanceMs(qint64 ms) { advanceNs(ms * 1000000); }
    void advanceNs(qint64 ns);
    void advance(double seconds) { advanceMs(static_cast<qint64>(seconds * 1000.0)); }
    // The computer sleeps: wall time and the elapsed clock move on, the awake time does not.
    void sleepNs(qint64 ns);
    void sleep(double seconds) { sleepNs(static_cast<qint64>(seconds * 1e9)); }
    // The system clock is set: wall time jumps, the elapsed clock does not.
    void shiftWall(double seconds);

private:
    class Waiter;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    qint64 m_wallNs; // to the nanosecond, as the real clock is read
    qint64 m_elapsedNs = START_ELAPSED_MS * 1000000;
    qint64 m_asleepNs = 0;
};
