#pragma once

#include "core/guihost.h"
#include "core/taskrecord.h"
#include "engine/runninglist.h"
#include "engine/schedulerthreads.h"
#include "engine/timerqueue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class ActionExecutor;
class Clock;
class GuiHost;
class WakeTimer;

// One task to arm: a delay of exactly 0 runs it at once without a timer or entry; a negative
// delay fires at once. An empty path is built from the parent links in task.db.
struct ArmRequest {
    ArmRequest() = default;
    ArmRequest(qint64 id, double delaySeconds, qint64 runCount = 1, QString path = QString())
        : taskId(id), delay(delaySeconds), runs(runCount), taskPath(std::move(path)) {}

    qint64 taskId = 0;
    double delay = 0;
    qint64 runs = 1;
    QString taskPath;
    // A main task's start time (seconds since the epoch): the deadline is then taken from it and
    // the wall clock to the nanosecond, rather than from the delay.
    std::optional<double> startTime;
};

// What the main window reports after starting tasks.
struct StartReport {
    int count = 0;                // tasks armed or started
    bool nothingSelected = false; // nothing to start and the user is to be told
    bool unreadable = false;      // the task list could not be read: nothing was started
    QString name;                 // the task's name when one task was started by its id
    bool showPanel = false;       // RunShowTimer asks to show the timer panel
};

// How many run workers there are and how they are started; tests make the set small.
struct SchedulerOptions {
    RunPoolLimits workers;
    RunPool::Starter startThread;
};

// Turns stored tasks into runs: one timer per armed task, each run on one of a bounded set of
// workers, the run's log row, its repetitions and the sub-tasks that wait for its result. Owned
// by the application so that it outlives the main window.
class Scheduler {
public:
    Scheduler(const Clock &clock, ActionExecutor &executor, GuiHost &host,
              SchedulerOptions options = {});
    ~Scheduler();
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    // Arms the requests in order; the caller refreshes the timer panel.
    void taskMain(const QList<ArmRequest> &requests);

    // Task id > 0 selects that task whatever its status, parent or start time; 0 selects every
    // enabled main task that lies in the future. now runs them at once; autoRun starts an empty
    // selection without asking the user to be told.
    StartReport startRunTask(qint64 taskId = 0, bool now = false, bool autoRun = false);

    // Counts the entries of the task and of its descendants (every entry for id 0); with remove
    // set also cancels them. A run already in progress goes on.
    int searchRunningTask(qint64 taskId, bool remove = false);

    // Cancels the entries of exactly this task id and gives the list that remains.
    QList<RunningEntry> deleteThreadings(qint64 taskId);

    // The timer panel's "run an armed task at once": cancel its branch, then run it now.
    StartReport startTaskNow(qint64 taskId);

    // A copy of the running list, in arming order.
    QList<RunningEntry> snapshot() const;
    int entryCount() const;

    // Something is armed or running; the program may end only when this is false.
    bool isBusy() const;
    // Called, from whatever thread made it so, each time the scheduler stops being busy.
    void setOnIdle(std::function<void()> callback);

    // Blocks until nothing is due on the clock and no run is in progress, or the timeout passes;
    // false on timeout.
    bool waitSettled(std::chrono::milliseconds timeout);

    // Stops the timers and waits for the runs in progress to return.
    void shutdown();

    // ",5,12,20," for task 20 under 12 under main task 5, from the parent links in task.db.
    static QString getTaskPath(qint64 taskId);
    // The paths of many tasks from one read of the parent links; a task whose path cannot be
    // read is missing.
    static QHash<qint64, QString> getTaskPaths(const QList<qint64> &taskIds);

    // While set, one wake-up of the computer is kept at the earliest armed run (null: none is
    // kept, and the one set is cleared). Any thread.
    void setWakeTimer(WakeTimer *timer);

    // A run handed over this long after its instant, with a sleep since it was armed, slept
    // through its instant; with a wake-up kept, a run within the wake's latency was served.
    static constexpr qint64 LATE_AFTER_SLEEP_NS = 1000000000;
    static constexpr qint64 WAKE_LATENCY_NS = 60LL * 1000000000;

    // How many run workers there are and were, for the benchmarks and tests.
    RunPool::Stats workerStats() const;

    // Runs are handed to a worker this long before their instant; the worker reads what the run
    // needs and then waits for the instant itself.
    static constexpr qint64 READ_AHEAD_NS = 3000000;

private:
    struct Run;
    struct Pending;
    struct Account;

    void armBatch(const QList<ArmRequest> &requests);
    // The entry made; its id is 0 when the scheduler is shutting down.
    RunningEntry addEntry(qint64 taskId, const QString &path, double delay, qint64 runs);
    RunningEntry appendEntryLocked(const ArmRequest &request, qint64 wallNs, qint64 elapsedNs);
    void armTimer(const RunningEntry &entry, std::shared_ptr<const Run> repetition);
    void fire(Pending pending);
    // While runs wait because the system gave no worker thread, a timer tries again.
    void retryWorkerStart();
    void perform(const Pending &pending);
    bool waitForInstant(const Pending &pending);
    std::optional<TaskRow> readAgain(const Pending &pending, QString *error);
    void logFailedRun(Account &account, const QString &error);
    void finishRun();
    void stateChanged();
    void taskThread(const Run &run, quint64 entryId, Account &account);
    QString executeTask(const Run &run, quint64 entryId, Account &account);
    void armRepetition(const Run &run);
    void removeEntry(quint64 entryId);
    void guarded(quint64 entryId, Account &account, const std::function<void()> &work);
    void cancelTimers(const QList<quint64> &entryIds);
    void wakeWaitingRuns();
    void notifyIfIdle();
    void refresh();
    void updateWakeLocked();
    void noteIfLateLocked(const Pending &pending);
    void reportLateRuns();

    const Clock &m_clock;
    ActionExecutor &m_executor;
    GuiHost &m_host;

    mutable std::mutex m_listMutex; // taken before m_stateMutex
    RunningList m_entries;
    quint64 m_nextEntryId = 0;

    mutable std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    std::atomic<int> m_settleWaiters{0}; // threads in waitSettled
    int m_activeRuns = 0;
    int m_unsettledRuns = 0; // as m_activeRuns, but counted down after the idle report
    // Instants of the runs handed to a worker that have not yet begun their action.
    std::multiset<qint64> m_instants;
    // Waiters of the workers that wait for an instant, and spare ones for the next.
    std::set<ClockWaiter *> m_waiting;
    std::vector<std::unique_ptr<ClockWaiter>> m_spareWaiters;
    bool m_stopping = false;
    std::function<void()> m_onIdle;

    // Under m_listMutex.
    WakeTimer *m_wake = nullptr;
    qint64 m_wakeNs = -1; // the instant the wake-up is set for; -1: none is set
    bool m_wakeWorks = false;
    QString m_wakeError; // the last failure told to the diagnostic log
    QList<LateRun> m_lateRuns;

    RunPool m_pool;
    // Last: its thread starts once everything it may call is built, and ends first.
    TimerQueue m_queue;
};
