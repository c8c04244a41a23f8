#include "fakes/fakeexecutor.h"

#include "fakes/manualclock.h"

#include <stdexcept>

ActionResult FakeExecutor::executeCommand(int kind, const QStringList &kindValues,
                                          const QString &name, qint64 taskId) {
    ExecutedCall call{kind, kindValues, name, taskId, 0, 0};
    if (m_clock) {
        call.wall = m_clock->wallNow();
        call.wallNs = m_clock->wallNs();
        call.elapsedMs = m_clock->elapsedMs();
        call.elapsedNs = m_clock->elapsedNs();
    }
    qint64 durationMs = 0;
    ActionResult result;
    bool throws = false;
    {
        std::unique_lock lock(m_mutex);
        m_calls.append(call);
        m_entered.insert(taskId);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_held.contains(taskId); });
        durationMs = m_durationsMs.value(taskId);
        result = m_results.value(taskId);
        throws = m_throwing.contains(taskId);
    }
    if (throws)
        throw std::runtime_error("executor failure");
    if (m_clock && durationMs > 0)
        m_clock->advanceMs(durationMs);
    return result;
}

void FakeExecutor::playBeep(int frequency, int durationMs) {
    std::lock_guard lock(m_mutex);
    m_beeps.append({frequency, durationMs});
}

void FakeExecutor::setResult(qint64 taskId, const ActionResult &result) {
    std::lock_guard lock(m_mutex);
    m_results.insert(taskId, result);
}

void FakeExecutor::setDuration(qint64 taskId, double seconds) {
    std::lock_guard lock(m_mutex);
    m_durationsMs.insert(taskId, static_cast<qint64>(seconds * 1000.0));
}

void FakeExecutor::setThrows(qint64 taskId) {
    std::lock_guard lock(m_mutex);
    m_throwing.insert(taskId);
}

void FakeExecutor::setHeld(qint64 taskId) {
    std::lock_guard lock(m_mutex);
    m_held.insert(taskId);
}

bool FakeExecutor::waitEntered(qint64 taskId, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_entered.contains(taskId); });
}

void FakeExecutor::release(qint64 taskId) {
    {
        std::lock_guard lock(m_mutex);
        m_held.remove(taskId);
    }
    m_changed.notify_all();
}

void FakeExecutor::setWaitsForAnswer(int kind) {
    std::lock_guard lock(m_mutex);
    m_answerKinds.insert(kind);
}

bool FakeExecutor::waitsForAnswer(int kind) const {
    std::lock_guard lock(m_mutex);
    return m_answerKinds.contains(kind);
}

QList<ExecutedCall> FakeExecutor::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QList<ExecutedCall> FakeExecutor::callsOf(qint64 taskId) const {
    std::lock_guard lock(m_mutex);
    QList<ExecutedCall> out;
    for (const ExecutedCall &c : m_calls) {
        if (c.taskId == taskId)
            out.append(c);
    }
    return out;
}

QList<std::pair<int, int>> FakeExecutor::beeps() const {
    std::lock_guard lock(m_mutex);
    return m_beeps;
}
