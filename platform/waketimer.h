#pragma once

#include <QString>
#include <QtGlobal>

// One wake-up of the computer from sleep, kept for the earliest armed run. Setting it replaces
// the one before; the program's own timers still start the run once the computer is awake.
class WakeTimer {
public:
    virtual ~WakeTimer() = default;

    // Empty when this program may wake the computer; otherwise, for the user, why it may not and
    // what would let it.
    virtual QString unavailableReason() = 0;

    // The wake-up at the instant, given on the elapsed clock (nanoseconds) and as wall time
    // (seconds since the epoch); each side takes the one its system's timers count in. Empty on
    // success, otherwise why it could not be set.
    virtual QString set(qint64 deadlineNs, double wallSeconds) = 0;

    // No wake-up is left set.
    virtual void clear() = 0;
};
