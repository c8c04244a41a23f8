#pragma once

#include <QtGlobal>

#include <memory>

// Lets one thread sleep until a moment of the elapsed clock; any other thread may cut the sleep
// short. A wake() that comes before the sleep is not lost: the next wait returns at once.
class ClockWaiter {
public:
    virtual ~ClockWaiter() = default;
    // Returns once elapsedNs() has reached deadlineNs or wake() was called; may return early,
    // so the caller re-reads the clock.
    virtual void waitUntilNs(qint64 deadlineNs) = 0;
    void waitUntil(qint64 deadlineMs) { waitUntilNs(deadlineMs * 1000000); }
    virtual void wake() = 0;
};

// Two readings of time: wall time for due and start times, and an elapsed clock for delays that
// neither jumps with the system clock nor stops while the computer sleeps.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual double wallNow() const = 0;
    // Nanoseconds since the epoch, for deadlines that are wall-clock instants; a double of
    // seconds since the epoch is only good to a quarter of a microsecond.
    virtual qint64 wallNs() const;
    // Milliseconds on the elapsed clock, truncated; only differences mean anything.
    virtual qint64 elapsedMs() const = 0;
    // The same clock in nanoseconds; deadlines are kept in these, so none comes early.
    virtual qint64 elapsedNs() const { return elapsedMs() * 1000000; }
    // Nanoseconds the computer has spent asleep, as far as this clock can tell (0 where it
    // cannot); only differences mean anything. A growth between two readings is a sleep.
    virtual qint64 asleepNs() const { return 0; }
    // A waiter on this clock. The default one sleeps in real-time slices of at most a second, so
    // it notices a jump of the elapsed clock (a resume) within that second.
    virtual std::unique_ptr<ClockWaiter> makeWaiter() const;
};

class SystemClock : public Clock {
public:
    double wallNow() const override;
    qint64 wallNs() const override;
    qint64 elapsedMs() const override;
    qint64 elapsedNs() const override;
    // The elapsed clock against one that stops while the computer sleeps.
    qint64 asleepNs() const override;
    // On Linux a timer on the same boot-time clock, which the kernel fires on resume.
    std::unique_ptr<ClockWaiter> makeWaiter() const override;
};

// A stored time (seconds since the epoch, maybe with a fraction) in nanoseconds, rounded up, so
// a deadline taken from it never comes before it.
qint64 wallNsAtOrAfter(double seconds);

// The process-wide real clock.
Clock &systemClock();
