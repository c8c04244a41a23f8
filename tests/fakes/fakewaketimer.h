#pragma once

#include "platform/waketimer.h"

#include <QList>

#include <mutex>
#include <optional>

// Records the wake-ups asked for instead of programming the computer's alarm.
class FakeWakeTimer : public WakeTimer {
public:
    struct Call {
        bool set = false; // false: clear()
        qint64 deadlineNs = 0;
        double wallSeconds = 0;
    };

    // What unavailableReason() and set() answer (empty by default: it works).
    void refuseWith(const QString &reason);

    // The instant now set, if any.
    std::optional<qint64> armedNs() const;
    std::optional<double> armedWall() const;
    QList<Call> calls() const;

    QString unavailableReason() override;
    QString set(qint64 deadlineNs, double wallSeconds) override;
    void clear() override;

private:
    mutable std::mutex m_mutex;
    QString m_reason;
    std::optional<qint64> m_armedNs;
    std::optional<double> m_armedWall;
    QList<Call> m_calls;
};
