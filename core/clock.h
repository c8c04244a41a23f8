#pragma once

#include <QtGlobal>

// Two readings of time: wall time for due and start times, and an elapsed clock for delays that
// neither jumps with the system clock nor stops while the computer sleeps.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual double wallNow() const = 0;
    // Milliseconds on the elapsed clock; only differences mean anything.
    virtual qint64 elapsedMs() const = 0;
};

class SystemClock : public Clock {
public:
    double wallNow() const override;
    qint64 elapsedMs() const override;
};

// The process-wide real clock.
Clock &systemClock();
