#pragma once

#include "platform/waketimer.h"

#include <mutex>
#include <optional>

// The wake-up as an alarm timer on the boot-time clock, the clock the scheduler's deadlines are
// kept on; the kernel programs the real-time clock's alarm for it, which wakes the computer.
// Needs the CAP_WAKE_ALARM capability, never root at run time.
class LinuxWakeTimer : public WakeTimer {
public:
    LinuxWakeTimer() = default;
    ~LinuxWakeTimer() override;
    LinuxWakeTimer(const LinuxWakeTimer &) = delete;
    LinuxWakeTimer &operator=(const LinuxWakeTimer &) = delete;

    QString unavailableReason() override;
    QString set(qint64 deadlineNs, double wallSeconds) override;
    void clear() override;

    // The instant the alarm is armed for on the boot-time clock, read back from the kernel;
    // empty while nothing is armed or no alarm timer could be made.
    std::optional<qint64> armedDeadlineNs() const;

private:
    // The alarm timer, made on first use; -1 with m_reason set when the system refused it.
    int timerLocked();

    mutable std::mutex m_mutex;
    int m_fd = -1;
    bool m_tried = false;
    QString m_reason;
};
