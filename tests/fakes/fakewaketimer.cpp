#include "fakes/fakewaketimer.h"

void FakeWakeTimer::refuseWith(const QString &reason) {
    std::lock_guard lock(m_mutex);
    m_reason = reason;
}

std::optional<qint64> FakeWakeTimer::armedNs() const {
    std::lock_guard lock(m_mutex);
    return m_armedNs;
}

std::optional<double> FakeWakeTimer::armedWall() const {
    std::lock_guard lock(m_mutex);
    return m_armedWall;
}

QList<FakeWakeTimer::Call> FakeWakeTimer::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QString FakeWakeTimer::unavailableReason() {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

QString FakeWakeTimer::set(qint64 deadlineNs, double wallSeconds) {
    std::lock_guard lock(m_mutex);
    m_calls.append({true, deadlineNs, wallSeconds});
    if (!m_reason.isEmpty())
        return m_reason;
    m_armedNs = deadlineNs;
    m_armedWall = wallSeconds;
    return {};
}

void FakeWakeTimer::clear() {
    std::lock_guard lock(m_mutex);
    m_calls.append({false, 0, 0});
    m_armedNs.reset();
    m_armedWall.reset();
}
