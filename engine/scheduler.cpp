#include "engine/scheduler.h"

#include "core/actionguard.h"
#include "core/catalogue.h"
#include "core/clock.h"
#include "core/diag.h"
#include "core/guihost.h"
#include "core/settings.h"
#include "core/storedvalues.h"
#include "core/taskstore.h"
#include "engine/actionexecutor.h"
#include "platform/waketimer.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Beyond every uptime, and far enough from the end of the range that a read-ahead or a wait slice
// added to it cannot overflow.
constexpr qint64 NEVER_NS = std::numeric_limits<qint64>::max() / 2;
constexpr double MIN_DELAY_SECONDS = -1e9;

// Rounded up, so the run never begins before the instant asked for.
qint64 deadlineAfter(qint64 nowNs, double seconds) {
    if (!(seconds > MIN_DELAY_SECONDS)) // also catches NaN: fire at once
        seconds = MIN_DELAY_SECONDS;
    const double ns = std::ceil(seconds * 1e9);
    if (ns >= static_cast<double>(NEVER_NS - nowNs))
        return NEVER_NS;
    return nowNs + static_cast<qint64>(ns);
}

// The elapsed-clock moment at which the wall clock, read as wallNs at elapsedNs, shows the
// start time; in whole nanoseconds, the start time rounded up.
qint64 deadlineAtWall(qint64 elapsedNs, qint64 wallNs, double startTime) {
    const qint64 instant = wallNsAtOrAfter(startTime);
    if (instant - wallNs >= NEVER_NS - elapsedNs)
        return NEVER_NS;
    return elapsedNs + std::max(instant - wallNs, static_cast<qint64>(MIN_DELAY_SECONDS * 1e9));
}

qint64 ceilMs(qint64 ns) {
    const qint64 ms = ns / 1000000;
    return ns % 1000000 > 0 ? ms + 1 : ms;
}

// The timer that tries again to start a worker when the system refused one; entry ids count up
// from 1 and never reach it.
constexpr quint64 WORKER_RETRY_TIMER = std::numeric_limits<quint64>::max();
constexpr qint64 WORKER_RETRY_NS = 100000000;

// Batches with more paths to find than this read the whole tree once instead.
constexpr int PATHS_ONE_BY_ONE = 4;

// A task row that could not be read (the database short of memory) is read again after these
// pauses before the run is logged as failed.
constexpr qint64 REREAD_PAUSES_NS[] = {100'000'000, 400'000'000, 1'500'000'000};

// Repeats closer together than this would run back to back.
constexpr qint64 MIN_PERIOD_SECONDS = 1;

QString pathMarker(qint64 taskId) {
    return QStringLiteral(",%1,").arg(taskId);
}

// A damaged kind could otherwise be read as some other kind and do its work.
ActionResult refuseDamagedKind(const TaskRow &row) {
    const QString error = QStringLiteral("任务类型“%1”无效，任务未执行").arg(row.storedType);
    diag::write(QStringLiteral("scheduler: task %1 not run: its kind \"%2\" is not a kind number")
                    .arg(row.id)
                    .arg(row.storedType));
    addErrorLogs(row.id, row.name, INT_INVALID_KIND, error);
    return ActionResult::failure(error);
}

} // namespace

// One run's values, read at the first run; repetitions keep them unchanged.
struct Scheduler::Run {
    TaskRow row;
    qint64 runs = 1; // this one included
    QString path;
};

// What is known of a run for its run log row, should it fail outside its action.
struct Scheduler::Account {
    qint64 taskId = 0;
    QString name;
    int kind = INT_INVALID_KIND;
    bool logged = false; // its run log row is written
};

// A run handed to a worker, before its instant.
struct Scheduler::Pending {
    quint64 entryId = 0;  // 0: started at once, without an entry
    qint64 instantNs = 0; // on the elapsed clock; 0 for at once
    qint64 taskId = 0;
    QString path;
    std::shared_ptr<const Run> repetition; // a repetition keeps the values of the first run
    qint64 asleepNs = 0;                   // the clock's time asleep when it was armed
};

Scheduler::Scheduler(const Clock &clock, ActionExecutor &executor, GuiHost &host,
                     SchedulerOptions options)
    : m_clock(clock), m_executor(executor), m_host(host),
      m_pool(options.workers, std::move(options.startThread)), m_queue(clock, [this] {
          reportLateRuns();
          if (m_settleWaiters.load() == 0)
              return;
          { std::lock_guard state(m_stateMutex); }
          m_stateChanged.notify_all();
      }) {}

Scheduler::~Scheduler() {
    shutdown();
}

void Scheduler::taskMain(const QList<ArmRequest> &requests) {
    armBatch(requests);
}

void Scheduler::armBatch(const QList<ArmRequest> &requests) {
    // Paths come from the database, so they are looked up before the list is locked.
    QList<ArmRequest> withPaths = requests;
    QList<qint64> pathless;
    for (const ArmRequest &request : withPaths) {
        if (request.taskPath.isEmpty())
            pathless.append(request.taskId);
    }
    const QHash<qint64, QString> paths =
        pathless.size() > PATHS_ONE_BY_ONE ? getTaskPaths(pathless) : QHash<qint64, QString>();
    for (ArmRequest &request : withPaths) {
        if (request.taskPath.isEmpty())
            request.taskPath = paths.contains(request.taskId) ? paths.value(request.taskId)
                                                              : getTaskPath(request.taskId);
    }

    QList<RunningEntry> timers;
    QList<ArmRequest> immediate;
    {
        std::lock_guard list(m_listMutex);
        {
            std::lock_guard state(m_stateMutex);
            if (m_stopping)
                return;
        }
        // The wall clock first: the time between the readings can only make a run later.
        const qint64 wall = m_clock.wallNs();
        const qint64 elapsed = m_clock.elapsedNs();
        for (const ArmRequest &request : withPaths) {
            if (request.delay == 0) {
                immediate.append(request);
                continue;
            }
            timers.append(appendEntryLocked(request, wall, elapsed));
        }
    }
    // Entries are listed before their timers start, so a timer that fires at once finds its own.
    for (const RunningEntry &entry : timers)
        armTimer(entry, nullptr);
    for (const ArmRequest &request : immediate)
        fire({0, 0, request.taskId, request.taskPath, nullptr});
}

RunningEntry Scheduler::addEntry(qint64 taskId, const QString &path, double delay, qint64 runs) {
    std::lock_guard list(m_listMutex);
    {
        std::lock_guard state(m_stateMutex);
        if (m_stopping)
            return {};
    }
    const qint64 wall = m_clock.wallNs();
    return appendEntryLocked({taskId, delay, runs, path}, wall, m_clock.elapsedNs());
}

RunningEntry Scheduler::appendEntryLocked(const ArmRequest &request, qint64 wallNs,
                                          qint64 elapsedNs) {
    RunningEntry entry;
    entry.entryId = ++m_nextEntryId;
    entry.taskId = request.taskId;
    entry.taskPath = request.taskPath;
    entry.runsLeft = request.runs;
    entry.armedNs = elapsedNs;
    entry.asleepNs = m_clock.asleepNs();
    if (request.startTime) {
        entry.dueTime = *request.startTime;
        entry.deadlineNs = deadlineAtWall(elapsedNs, wallNs, *request.startTime);
    } else {
        entry.dueTime = static_cast<double>(wallNs / 1000000000) +
                        static_cast<double>(wallNs % 1000000000) / 1e9 + request.delay;
        entry.deadlineNs = deadlineAfter(elapsedNs, request.delay);
    }
    entry.deadlineMs = ceilMs(entry.deadlineNs);
    m_entries.append(entry);
    updateWakeLocked();
    return entry;
}

void Scheduler::armTimer(const RunningEntry &entry, std::shared_ptr<const Run> repetition) {
    Pending pending{entry.entryId,  entry.deadlineNs,      entry.taskId,
                    entry.taskPath, std::move(repetition), entry.asleepNs};
    m_queue.arm(entry.entryId, entry.deadlineNs - READ_AHEAD_NS,
                [this, pending = std::move(pending)] { fire(pending); });
}

void Scheduler::fire(Pending pending) {
    {
        // A timer cancelled after it left the queue but before this point does not run.
        std::lock_guard list(m_listMutex);
        if (pending.entryId != 0 && !m_entries.contains(pending.entryId))
            return;
        std::lock_guard state(m_stateMutex);
        if (m_stopping)
            return;
        if (pending.entryId != 0) {
            m_entries.markFired(pending.entryId);
            updateWakeLocked();
            noteIfLateLocked(pending);
        }
        ++m_activeRuns;
        ++m_unsettledRuns;
        m_instants.insert(pending.instantNs);
    }
    const qint64 instant = pending.instantNs;
    const bool handed = m_pool.submit([this, pending = std::move(pending)] { perform(pending); });
    if (handed && m_pool.starved())
        retryWorkerStart();
    if (!handed) {
        // Only while shutting down.
        {
            std::lock_guard state(m_stateMutex);
            m_instants.erase(m_instants.find(instant));
        }
        finishRun();
    }
}

void Scheduler::perform(const Pending &pending) {
    bool instantLeft = false;
    const auto leaveInstant = [&] {
        if (instantLeft)
            return;
        instantLeft = true;
        {
            std::lock_guard state(m_stateMutex);
            m_instants.erase(m_instants.find(pending.instantNs));
        }
        stateChanged();
    };
    Account account;
    account.taskId = pending.taskId;
    guarded(pending.entryId, account, [&] {
        // Ahead of the instant: what the run needs from the database.
        QString error;
        std::optional<TaskRow> row = readTask(pending.taskId, &error);
        const bool go = waitForInstant(pending);
        leaveInstant();
        if (!go)
            return;
        if (pending.repetition) {
            if (!row && error.isEmpty()) {
                diag::write(QStringLiteral("scheduler: task %1 was deleted; repetition dropped")
                                .arg(pending.taskId));
                removeEntry(pending.entryId);
                refresh();
                return;
            }
            account.name = pending.repetition->row.name;
            account.kind = pending.repetition->row.type;
            executeTask(*pending.repetition, pending.entryId, account);
            return;
        }
        if (!row && !error.isEmpty())
            row = readAgain(pending, &error);
        if (!row) {
            if (error.isEmpty()) {
                diag::write(QStringLiteral("scheduler: task %1 no longer exists; run dropped")
                                .arg(pending.taskId));
            } else {
                diag::write(QStringLiteral("scheduler: task %1 unreadable (%2); run failed")
                                .arg(pending.taskId)
                                .arg(error));
                logFailedRun(account, QStringLiteral("无法读取任务（%1），任务未执行").arg(error));
            }
            removeEntry(pending.entryId);
            refresh();
            return;
        }
        account.name = row->name;
        account.kind = row->type;
        Run run{*row, row->timec, pending.path};
        if (run.runs > 1 && run.row.period < MIN_PERIOD_SECONDS) {
            diag::write(QStringLiteral("scheduler: task %1 repeats every %2 s; run every %3 s")
                            .arg(pending.taskId)
                            .arg(run.row.period)
                            .arg(MIN_PERIOD_SECONDS));
            run.row.period = MIN_PERIOD_SECONDS;
        }
        taskThread(run, pending.entryId, account);
    });
    leaveInstant();
    finishRun();
}

void Scheduler::retryWorkerStart() {
    m_queue.arm(WORKER_RETRY_TIMER, m_clock.elapsedNs() + WORKER_RETRY_NS, [this] {
        m_pool.retryStart();
        if (m_pool.starved())
            retryWorkerStart();
    });
}

bool Scheduler::waitForInstant(const Pending &pending) {
    // Cancelling before the instant stops the run; at the instant it has fired.
    const auto stillWanted = [&] {
        std::lock_guard list(m_listMutex);
        std::lock_guard state(m_stateMutex);
        return !m_stopping && (pending.entryId == 0 || m_entries.contains(pending.entryId));
    };
    if (!stillWanted())
        return false;
    if (m_clock.elapsedNs() >= pending.instantNs)
        return true;

    std::unique_ptr<ClockWaiter> waiter;
    {
        std::lock_guard state(m_stateMutex);
        if (!m_spareWaiters.empty()) {
            waiter = std::move(m_spareWaiters.back());
            m_spareWaiters.pop_back();
        }
    }
    if (!waiter)
        waiter = m_clock.makeWaiter();
    {
        std::lock_guard state(m_stateMutex);
        m_waiting.insert(waiter.get());
    }
    // The waiting run counts as settled only from here on.
    stateChanged();
    bool go = false;
    for (;;) {
        waiter->waitUntilNs(pending.instantNs);
        if (!stillWanted())
            break;
        if (m_clock.elapsedNs() >= pending.instantNs) {
            go = true;
            break;
        }
    }
    {
        std::lock_guard state(m_stateMutex);
        m_waiting.erase(waiter.get());
        m_spareWaiters.push_back(std::move(waiter));
    }
    return go;
}

void Scheduler::finishRun() {
    {
        std::lock_guard state(m_stateMutex);
        --m_activeRuns;
    }
    notifyIfIdle();
    // Settled only once the idle report is out.
    {
        std::lock_guard state(m_stateMutex);
        --m_unsettledRuns;
    }
    stateChanged();
}

void Scheduler::stateChanged() {
    // A waiter counts itself under the state lock before it looks, so none is missed.
    if (m_settleWaiters.load() > 0)
        m_stateChanged.notify_all();
}

void Scheduler::wakeWaitingRuns() {
    std::lock_guard state(m_stateMutex);
    for (ClockWaiter *waiter : m_waiting)
        waiter->wake();
}

void Scheduler::guarded(quint64 entryId, Account &account, const std::function<void()> &work) {
    try {
        work();
        return;
    } catch (...) {
        const QString failure = failureOf(std::current_exception());
        // Short of memory even this may fail; the run still leaves the running list.
        try {
            diag::write(QStringLiteral("scheduler: run of task %1 failed: %2")
                            .arg(account.taskId)
                            .arg(failure));
            logFailedRun(account, failure);
        } catch (...) {
        }
    }
    removeEntry(entryId);
    refresh();
}

std::optional<TaskRow> Scheduler::readAgain(const Pending &pending, QString *error) {
    for (const qint64 pause : REREAD_PAUSES_NS) {
        Pending retry = pending;
        retry.instantNs = m_clock.elapsedNs() + pause;
        {
            std::lock_guard state(m_stateMutex);
            m_instants.insert(retry.instantNs);
        }
        const bool go = waitForInstant(retry);
        {
            std::lock_guard state(m_stateMutex);
            m_instants.erase(m_instants.find(retry.instantNs));
        }
        stateChanged();
        if (!go)
            return std::nullopt;
        std::optional<TaskRow> row = readTask(pending.taskId, error);
        if (row || error->isEmpty())
            return row;
    }
    return std::nullopt;
}

void Scheduler::logFailedRun(Account &account, const QString &error) {
    if (account.logged)
        return;
    account.logged = true;
    addexecuteTaskLogs(account.taskId, account.name, account.kind, 1);
    addErrorLogs(account.taskId, account.name, account.kind, error);
}

void Scheduler::taskThread(const Run &run, quint64 entryId, Account &account) {
    const qint64 taskId = run.row.id;
    const QString &path = run.path;
    const QString value = executeTask(run, entryId, account);

    bool ok = true;
    const QList<TaskRow> children = readFollowingChildren(taskId, value, &ok);
    if (!ok)
        diag::write(QStringLiteral("scheduler: sub-tasks of task %1 unreadable").arg(taskId));
    QList<ArmRequest> requests;
    for (const TaskRow &child : children) {
        // Damaged parent links can make a loop; a task already on this run's path is not armed
        // again, or the loop would run forever.
        if (path.contains(pathMarker(child.id))) {
            diag::write(QStringLiteral("scheduler: task %1 is already on the path %2 of this run; "
                                       "not armed again")
                            .arg(child.id)
                            .arg(path));
            continue;
        }
        requests.append({child.id, static_cast<double>(child.after_time), child.timec,
                         path + QString::number(child.id) + QLatin1Char(',')});
    }
    if (!requests.isEmpty())
        armBatch(requests);
    refresh();
}

QString Scheduler::executeTask(const Run &run, quint64 entryId, Account &account) {
    const TaskRow &row = run.row;
    if (row.type != INT_INVALID_KIND && row.beep.size() > 1) {
        int frequency = 0, duration = 0;
        if (decodeBeep(row.beep, &frequency, &duration))
            m_executor.playBeep(frequency, duration);
        else
            diag::write(QStringLiteral("scheduler: task %1 has an unusable beep \"%2\"")
                            .arg(row.id)
                            .arg(row.beep));
    }
    // A run waiting on the user's answer lets another worker serve the runs behind it.
    struct AnswerWait {
        RunPool *pool;
        explicit AnswerWait(RunPool *p) : pool(p) {
            if (pool)
                pool->beginAnswerWait();
        }
        ~AnswerWait() {
            if (pool)
                pool->endAnswerWait();
        }
        AnswerWait(const AnswerWait &) = delete;
        AnswerWait &operator=(const AnswerWait &) = delete;
    };
    ActionResult result;
    bool raised = false;
    if (row.type == INT_INVALID_KIND) {
        result = refuseDamagedKind(row);
    } else {
        const AnswerWait answer(m_executor.waitsForAnswer(row.type) ? &m_pool : nullptr);
        try {
            result = m_executor.executeCommand(row.type, row.kindValues(), row.name, row.id);
        } catch (...) {
            // Raised instead of returned: no error log row was written for it yet.
            raised = true;
            result = ActionResult::failure(failureOf(std::current_exception()));
        }
    }
    account.logged = true;
    addexecuteTaskLogs(row.id, row.name, row.type, result.error.isEmpty() ? 0 : 1);
    if (raised)
        addErrorLogs(row.id, row.name, row.type, result.error);
    removeEntry(entryId);
    refresh();
    if (run.runs > 1) {
        armRepetition(run);
        refresh();
    }
    return result.value;
}

void Scheduler::armRepetition(const Run &run) {
    auto next = std::make_shared<Run>(run);
    next->runs = run.runs - 1;
    const double period = static_cast<double>(run.row.period);
    const RunningEntry entry = addEntry(run.row.id, run.path, period, next->runs);
    if (entry.entryId == 0)
        return;
    armTimer(entry, std::move(next));
}

void Scheduler::removeEntry(quint64 entryId) {
    if (entryId == 0)
        return;
    std::lock_guard list(m_listMutex);
    m_entries.remove(entryId);
    updateWakeLocked();
}

int Scheduler::searchRunningTask(qint64 taskId, bool remove) {
    const QString marker = pathMarker(taskId);
    const auto matches = [&](const RunningEntry &e) {
        return taskId == 0 || e.taskPath.contains(marker);
    };
    QList<quint64> cancelled;
    int count = 0;
    {
        std::lock_guard list(m_listMutex);
        if (remove) {
            cancelled = m_entries.removeIf(matches);
            count = static_cast<int>(cancelled.size());
            updateWakeLocked();
        } else {
            count = m_entries.countIf(matches);
        }
    }
    cancelTimers(cancelled);
    return count;
}

QList<RunningEntry> Scheduler::deleteThreadings(qint64 taskId) {
    QList<quint64> cancelled;
    QList<RunningEntry> remaining;
    {
        std::lock_guard list(m_listMutex);
        cancelled = m_entries.removeIf([&](const RunningEntry &e) { return e.taskId == taskId; });
        remaining = m_entries.toList();
        updateWakeLocked();
    }
    cancelTimers(cancelled);
    return remaining;
}

void Scheduler::cancelTimers(const QList<quint64> &entryIds) {
    if (entryIds.isEmpty())
        return;
    for (const quint64 id : entryIds)
        m_queue.cancel(id);
    // A run already handed to a worker but not yet at its instant stops too.
    wakeWaitingRuns();
    notifyIfIdle();
}

StartReport Scheduler::startRunTask(qint64 taskId, bool now, bool autoRun) {
    struct Selected {
        qint64 id;
        bool isMain;
        double startTime;
        qint64 afterTime;
        qint64 timec;
        QString name;
    };
    QList<Selected> selected;
    StartReport report;
    if (taskId > 0) {
        QString error;
        if (const std::optional<TaskRow> row = readTask(taskId, &error))
            selected.append(
                {row->id, row->isMain(), row->start_time, row->after_time, row->timec, row->name});
        else if (!error.isEmpty()) {
            diag::write(QStringLiteral("scheduler: task %1 unreadable: %2").arg(taskId).arg(error));
            report.unreadable = true;
            return report;
        }
    } else {
        QString error;
        const std::optional<QList<DueMainTask>> due = readDueMainTasks(m_clock.wallNow(), &error);
        if (!due) {
            diag::write(QStringLiteral("scheduler: tasks unreadable: %1").arg(error));
            report.unreadable = true;
            return report;
        }
        for (const DueMainTask &t : *due)
            selected.append({t.id, true, t.startTime, 0, t.timec, t.name});
    }

    if (selected.isEmpty() && !autoRun) {
        report.nothingSelected = true;
        return report;
    }
    const double wall = m_clock.wallNow();
    QList<ArmRequest> requests;
    for (const Selected &task : selected) {
        double delay = 0;
        if (!now)
            delay = task.isMain ? task.startTime - wall : static_cast<double>(task.afterTime);
        // A main task is its own path; only sub-tasks need the tree.
        ArmRequest request{task.id, delay, task.timec,
                           task.isMain ? pathMarker(task.id) : QString()};
        if (!now && task.isMain)
            request.startTime = task.startTime;
        requests.append(request);
    }
    taskMain(requests);
    report.count = static_cast<int>(selected.size());
    if (taskId > 0 && !selected.isEmpty())
        report.name = selected.first().name;
    report.showPanel = setup::intValue(setup::RunShowTimer) != 0;
    return report;
}

StartReport Scheduler::startTaskNow(qint64 taskId) {
    searchRunningTask(taskId, true);
    return startRunTask(taskId, true);
}

QList<RunningEntry> Scheduler::snapshot() const {
    std::lock_guard list(m_listMutex);
    return m_entries.toList();
}

int Scheduler::entryCount() const {
    std::lock_guard list(m_listMutex);
    return static_cast<int>(m_entries.size());
}

bool Scheduler::isBusy() const {
    // Both locks at once: a run arms its successors before it stops counting as active.
    std::lock_guard list(m_listMutex);
    std::lock_guard state(m_stateMutex);
    return !m_entries.isEmpty() || m_activeRuns > 0;
}

void Scheduler::setOnIdle(std::function<void()> callback) {
    std::lock_guard state(m_stateMutex);
    m_onIdle = std::move(callback);
}

void Scheduler::notifyIfIdle() {
    std::function<void()> callback;
    {
        std::lock_guard list(m_listMutex);
        std::lock_guard state(m_stateMutex);
        if (m_entries.isEmpty() && m_activeRuns == 0)
            callback = m_onIdle;
    }
    if (callback)
        callback();
}

bool Scheduler::waitSettled(std::chrono::milliseconds timeout) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    std::unique_lock state(m_stateMutex);
    ++m_settleWaiters;
    const auto counted = qScopeGuard([this] { --m_settleWaiters; });
    // Under the state lock no run can start or end, and a timer being handed to its run still
    // counts in the queue, so the two readings agree.
    const auto unsettled = [&] {
        const qint64 now = m_clock.elapsedNs();
        // A run waiting for an instant still to come is as settled as a waiting timer.
        const auto ahead = std::distance(m_instants.upper_bound(now), m_instants.end());
        return m_unsettledRuns > ahead || !m_queue.isIdleAt(now);
    };
    while (unsettled()) {
        const auto now = steady_clock::now();
        if (now >= deadline)
            return false;
        // Slices of at most 20 ms; the steady deadline above bounds the whole wait, so a jump of
        // the system clock only shortens or lengthens one slice.
        m_stateChanged.wait_until(
            state, system_clock::now() +
                       std::min(duration_cast<milliseconds>(deadline - now), milliseconds(20)));
    }
    return true;
}

void Scheduler::shutdown() {
    {
        std::lock_guard state(m_stateMutex);
        m_stopping = true;
    }
    m_queue.stop();
    {
        std::lock_guard list(m_listMutex);
        m_entries.clear();
        updateWakeLocked();
    }
    wakeWaitingRuns();
    m_pool.stop();
}

void Scheduler::setWakeTimer(WakeTimer *timer) {
    std::lock_guard list(m_listMutex);
    if (timer == m_wake)
        return;
    if (m_wake && m_wakeNs >= 0)
        m_wake->clear();
    m_wake = timer;
    m_wakeNs = -1;
    m_wakeWorks = false;
    m_wakeError.clear();
    updateWakeLocked();
}

void Scheduler::updateWakeLocked() {
    if (!m_wake)
        return;
    const RunningEntry *first = m_entries.earliestWaiting();
    if (!first || first->deadlineNs >= NEVER_NS) {
        if (m_wakeNs >= 0)
            m_wake->clear();
        m_wakeNs = -1;
        return;
    }
    if (first->deadlineNs == m_wakeNs)
        return;
    m_wakeNs = first->deadlineNs;
    const QString error = m_wake->set(first->deadlineNs, first->dueTime);
    m_wakeWorks = error.isEmpty();
    if (!m_wakeWorks && error != m_wakeError)
        diag::write(QStringLiteral("scheduler: wake-up for task %1 not set: %2")
                        .arg(first->taskId)
                        .arg(error));
    m_wakeError = error;
}

void Scheduler::noteIfLateLocked(const Pending &pending) {
    const qint64 late = m_clock.elapsedNs() - pending.instantNs;
    const qint64 slept = m_clock.asleepNs() - pending.asleepNs;
    const qint64 bound = m_wake && m_wakeWorks ? WAKE_LATENCY_NS : LATE_AFTER_SLEEP_NS;
    if (slept >= LATE_AFTER_SLEEP_NS && late >= bound)
        m_lateRuns.append({pending.taskId, late});
}

void Scheduler::reportLateRuns() {
    QList<LateRun> late;
    {
        std::lock_guard list(m_listMutex);
        late.swap(m_lateRuns);
    }
    if (!late.isEmpty())
        m_host.reportLateRuns(late);
}

RunPool::Stats Scheduler::workerStats() const {
    return m_pool.stats();
}

void Scheduler::refresh() {
    m_host.requestTimerRefresh();
}

QString Scheduler::getTaskPath(qint64 taskId) {
    QStringList ids;
    QSet<qint64> seen;
    // The seen set stops at a damaged parent link that loops.
    for (qint64 id = taskId; id > 0 && !seen.contains(id);) {
        seen.insert(id);
        ids.prepend(QString::number(id));
        const std::optional<qint64> parent = readParentOf(id);
        if (!parent)
            break;
        id = *parent;
    }
    return QLatin1Char(',') + ids.join(QLatin1Char(',')) + QLatin1Char(',');
}

QHash<qint64, QString> Scheduler::getTaskPaths(const QList<qint64> &taskIds) {
    QHash<qint64, QString> out;
    const std::optional<QHash<qint64, qint64>> links = readParentLinks();
    if (!links)
        return out;
    const QHash<qint64, qint64> &parents = *links;
    for (const qint64 taskId : taskIds) {
        if (out.contains(taskId))
            continue;
        QStringList ids;
        QSet<qint64> seen;
        // Walked as getTaskPath does, so both give the same text, loops and missing rows included.
        for (qint64 id = taskId; id > 0 && !seen.contains(id);) {
            seen.insert(id);
            ids.prepend(QString::number(id));
            const auto parent = parents.constFind(id);
            if (parent == parents.cend())
                break;
            id = parent.value();
        }
        out.insert(taskId, QLatin1Char(',') + ids.join(QLatin1Char(',')) + QLatin1Char(','));
    }
    return out;
}
