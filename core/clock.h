#pragma once

#include <QtGlobal>

#include <memory>

// Lets one thread sleep until a moment of the elapsed clock; any other thread may cut the sleep
// short. A wake() that comes before the sleep is not lost: the next waitUntil returns at once.
class ClockWaiter {
public:
    virtual ~ClockWaiter() = default;
    // Returns once elapsedMs() has reached deadlineMs or wake() was called; may return early,
    // so the caller re-reads the clock.
    virtual void waitUntil(qint64 deadlineMs) = 0;
    virtual void wake() = 0;
};

// Two readings of time: wall time for due and start times, and an elapsed clock for delays that
// neither jumps with the system clock nor stops while the computer sleeps.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual double wallNow() const = 0;
    // Milliseconds on the elapsed clock; only differences mean anything.
    virtual qint64 elapsedMs() const = 0;
    // A waiter on this clock. The default one sleeps in real-time slices of at most a second, so
    // it notices a jump of the elapsed clock (a resume) within that second.
    virtual std::unique_ptr<ClockWaiter> makeWaiter() const;
};

class SystemClock : public Clock {
public:
    double wallNow() const override;
    qint64 elapsedMs() const override;
    // On Linux a timer on the same boot-time clock, which the kernel fires on resume.
    std::unique_ptr<ClockWaiter> makeWaiter() const override;
};

// The process-wide real clock.
Clock &systemClock();
