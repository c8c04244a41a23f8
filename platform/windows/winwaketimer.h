#pragma once

#include "platform/waketimer.h"

#include <mutex>
#include <optional>

// What the power plan says of wake timers, as read on Windows.
struct WakePolicy {
    bool resumeSupported = true;          // SetWaitableTimer with resume did not refuse it
    std::optional<unsigned> allowOnMains; // the plan's "allow wake timers" on mains power
    std::optional<unsigned> allowOnBattery;
};

// Why the computer will not wake for a run, empty when it will: plain C++, tested everywhere.
QString wakePolicyReason(const WakePolicy &policy);

// Defined on Windows only (winwaketimer_win32.cpp).
// A waitable timer with resume: the documented way a program asks Windows to wake the computer.
class WinWakeTimer : public WakeTimer {
public:
    WinWakeTimer() = default;
    ~WinWakeTimer() override;
    WinWakeTimer(const WinWakeTimer &) = delete;
    WinWakeTimer &operator=(const WinWakeTimer &) = delete;

    QString unavailableReason() override;
    QString set(qint64 deadlineNs, double wallSeconds) override;
    void clear() override;

    // How long until the timer is due, in 100 ns units, read back from the system; empty while
    // nothing is set or where the system does not say.
    std::optional<qint64> remaining100ns() const;
    // Whether the last set asked for resume and the system took it.
    bool resumeTaken() const;

private:
    void *timerLocked();

    mutable std::mutex m_mutex;
    void *m_timer = nullptr;
    bool m_armed = false;
    bool m_resumeTaken = false;
    QString m_reason;
};
