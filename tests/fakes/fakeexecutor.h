#pragma once

#include "engine/actionexecutor.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

class ManualClock;

// One executeCommand call as the fake saw it, with the clock readings at its start.
struct ExecutedCall {
    int kind = 0;
    QStringList kindValues;
    QString name;
    qint64 taskId = 0;
    double wall = 0;
    qint64 wallNs = 0;
    qint64 elapsedMs = 0;
    qint64 elapsedNs = 0;
};

// Records every action and beep and answers with programmed results. On a manual clock an
// action can take time, and an action can be held until the test releases it.
class FakeExecutor : public ActionExecutor {
public:
    explicit FakeExecutor(ManualClock *clock = nullptr) : m_clock(clock) {}

    ActionResult executeCommand(int kind, const QStringList &kindValues, const QString &name,
                                qint64 taskId) override;
    void playBeep(int frequency, int durationMs) override;
    bool waitsForAnswer(int kind) const override;

    void setResult(qint64 taskId, const ActionResult &result);
    // The action of this task moves the manual clock on by this much before it returns.
    void setDuration(qint64 taskId, double seconds);
    void setThrows(qint64 taskId);
    // The action of this task waits inside executeCommand until release().
    void setHeld(qint64 taskId);
    bool waitEntered(qint64 taskId, std::chrono::milliseconds timeout);
    void release(qint64 taskId);
    // Actions of this kind wait on the user's answer.
    void setWaitsForAnswer(int kind);

    QList<ExecutedCall> calls() const;
    QList<ExecutedCall> callsOf(qint64 taskId) const;
    QList<std::pair<int, int>> beeps() const;

private:
    ManualClock *m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<ExecutedCall> m_calls;
    QList<std::pair<int, int>> m_beeps;
    QHash<qint64, ActionResult> m_results;
    QHash<qint64, qint64> m_durationsMs;
    QSet<qint64> m_throwing;
    QSet<qint64> m_held;
    QSet<qint64> m_entered;
    QSet<int> m_answerKinds;
};
