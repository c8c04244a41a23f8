#include "engine/scheduler.h"

#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/guihost.h"
#include "core/settings.h"
#include "core/storedvalues.h"
#include "core/taskstore.h"
#include "engine/actionexecutor.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Far beyond any start time the editor accepts; keeps the millisecond arithmetic in range.
constexpr double MAX_DELAY_SECONDS = 1e12;

qint64 delayToMs(double seconds) {
    if (!(seconds > -MAX_DELAY_SECONDS)) // also catches NaN: fire at once
        seconds = -MAX_DELAY_SECONDS;
    seconds = std::min(seconds, MAX_DELAY_SECONDS);
    return std::llround(seconds * 1000.0);
}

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

Scheduler::Scheduler(const Clock &clock, ActionExecutor &executor, GuiHost &host)
    : m_clock(clock), m_executor(executor), m_host(host), m_queue(clock, [this] {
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
    struct Prepared {
        quint64 entryId;
        qint64 deadline;
        qint64 taskId;
        QString path;
    };
    // Paths come from the database, so they are looked up before the list is locked.
    QList<ArmRequest> withPaths = requests;
    for (ArmRequest &request : withPaths) {
        if (request.taskPath.isEmpty())
            request.taskPath = getTaskPath(request.taskId);
    }

    QList<Prepared> timers;
    QList<ArmRequest> immediate;
    {
        std::lock_guard list(m_listMutex);
        {
            std::lock_guard state(m_stateMutex);
            if (m_stopping)
                return;
        }
        const double wall = m_clock.wallNow();
        const qint64 elapsed = m_clock.elapsedMs();
        for (const ArmRequest &request : withPaths) {
            if (request.delay == 0) {
                immediate.append(request);
                continue;
            }
            const RunningEntry &entry = appendEntryLocked(request, wall, elapsed);
            timers.append({entry.entryId, entry.deadlineMs, request.taskId, request.taskPath});
        }
    }
    // Entries are listed before their timers start, so a timer that fires at once finds its own.
    for (const Prepared &timer : timers) {
        const quint64 entryId = timer.entryId;
        const qint64 taskId = timer.taskId;
        const QString path = timer.path;
        m_queue.arm(entryId, timer.deadline, [this, entryId, taskId, path] {
            fire(entryId, [this, entryId, taskId, path] {
                guarded(entryId, taskId, [&] { taskThread(entryId, taskId, path); });
            });
        });
    }
    for (const ArmRequest &request : immediate) {
        const qint64 taskId = request.taskId;
        const QString path = request.taskPath;
        startRun(
            [this, taskId, path] { guarded(0, taskId, [&] { taskThread(0, taskId, path); }); });
    }
}

RunningEntry Scheduler::addEntry(qint64 taskId, const QString &path, double delay, qint64 runs) {
    std::lock_guard list(m_listMutex);
    {
        std::lock_guard state(m_stateMutex);
        if (m_stopping)
            return {};
    }
    return appendEntryLocked({taskId, delay, runs, path}, m_clock.wallNow(), m_clock.elapsedMs());
}

const RunningEntry &Scheduler::appendEntryLocked(const ArmRequest &request, double wall,
                                                 qint64 elapsed) {
    RunningEntry entry;
    entry.entryId = ++m_nextEntryId;
    entry.taskId = request.taskId;
    entry.taskPath = request.taskPath;
    entry.dueTime = wall + request.delay;
    entry.runsLeft = request.runs;
    entry.deadlineMs = elapsed + delayToMs(request.delay);
    m_entries.append(entry);
    return m_entries.last();
}

void Scheduler::fire(quint64 entryId, std::function<void()> work) {
    {
        // A timer cancelled after it left the queue but before this point does not run.
        std::lock_guard list(m_listMutex);
        const bool listed =
            std::any_of(m_entries.cbegin(), m_entries.cend(),
                        [&](const RunningEntry &e) { return e.entryId == entryId; });
        if (!listed)
            return;
        std::lock_guard state(m_stateMutex);
        if (m_stopping)
            return;
        ++m_activeRuns;
        ++m_unsettledRuns;
    }
    launch(std::move(work), entryId);
}

void Scheduler::startRun(std::function<void()> work) {
    {
        std::lock_guard state(m_stateMutex);
        if (m_stopping)
            return;
        ++m_activeRuns;
        ++m_unsettledRuns;
    }
    launch(std::move(work), 0);
}

void Scheduler::launch(std::function<void()> work, quint64 entryId) {
    const auto finish = [this] {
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
        m_stateChanged.notify_all();
    };
    const bool started = m_threads.start([work = std::move(work), finish] {
        work();
        finish();
    });
    if (!started) {
        diag::write(QStringLiteral("scheduler: no thread for a run; it is dropped"));
        removeEntry(entryId);
        refresh();
        finish();
    }
}

void Scheduler::guarded(quint64 entryId, qint64 taskId, const std::function<void()> &work) {
    QString failure;
    try {
        work();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    diag::write(QStringLiteral("scheduler: run of task %1 failed: %2").arg(taskId).arg(failure));
    removeEntry(entryId);
    refresh();
}

void Scheduler::taskThread(quint64 entryId, qint64 taskId, const QString &path) {
    QString error;
    const std::optional<TaskRow> row = readTask(taskId, &error);
    if (!row) {
        diag::write(
            error.isEmpty()
                ? QStringLiteral("scheduler: task %1 no longer exists; run dropped").arg(taskId)
                : QStringLiteral("scheduler: task %1 unreadable (%2); run dropped")
                      .arg(taskId)
                      .arg(error));
        removeEntry(entryId);
        refresh();
        return;
    }
    Run run{*row, row->timec, path};
    if (run.runs > 1 && run.row.period < MIN_PERIOD_SECONDS) {
        diag::write(QStringLiteral("scheduler: task %1 repeats every %2 s; run every %3 s")
                        .arg(taskId)
                        .arg(run.row.period)
                        .arg(MIN_PERIOD_SECONDS));
        run.row.period = MIN_PERIOD_SECONDS;
    }
    const QString value = executeTask(run, entryId);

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

QString Scheduler::executeTask(const Run &run, quint64 entryId) {
    const TaskRow &row = run.row;
    if (row.type != INT_INVALID_KIND && row.beep.size() > 1) {
        const QStringList parts = splitMulti(row.beep);
        bool frequencyOk = false, durationOk = false;
        const int frequency = parts.value(0).trimmed().toInt(&frequencyOk);
        const int duration = parts.value(1).trimmed().toInt(&durationOk);
        if (frequencyOk && durationOk)
            m_executor.playBeep(frequency, duration);
        else
            diag::write(QStringLiteral("scheduler: task %1 has an unusable beep \"%2\"")
                            .arg(row.id)
                            .arg(row.beep));
    }
    const ActionResult result =
        row.type == INT_INVALID_KIND
            ? refuseDamagedKind(row)
            : m_executor.executeCommand(row.type, row.kindValues(), row.name, row.id);
    addexecuteTaskLogs(row.id, row.name, row.type, result.error.isEmpty() ? 0 : 1);
    removeEntry(entryId);
    refresh();
    if (run.runs > 1) {
        armRepetition(run);
        refresh();
    }
    return result.value;
}

void Scheduler::armRepetition(const Run &run) {
    Run next = run;
    next.runs = run.runs - 1;
    const double period = static_cast<double>(run.row.period);
    const RunningEntry entry = addEntry(run.row.id, run.path, period, next.runs);
    if (entry.entryId == 0)
        return;
    const quint64 entryId = entry.entryId;
    m_queue.arm(entryId, entry.deadlineMs, [this, entryId, next] {
        fire(entryId, [this, entryId, next] {
            guarded(entryId, next.row.id, [&] { repeatRun(next, entryId); });
        });
    });
}

void Scheduler::repeatRun(const Run &run, quint64 entryId) {
    QString error;
    if (!readTask(run.row.id, &error) && error.isEmpty()) {
        diag::write(
            QStringLiteral("scheduler: task %1 was deleted; repetition dropped").arg(run.row.id));
        removeEntry(entryId);
        refresh();
        return;
    }
    executeTask(run, entryId);
}

void Scheduler::removeEntry(quint64 entryId) {
    if (entryId == 0)
        return;
    std::lock_guard list(m_listMutex);
    m_entries.removeIf([entryId](const RunningEntry &e) { return e.entryId == entryId; });
}

int Scheduler::searchRunningTask(qint64 taskId, bool remove) {
    const QString marker = pathMarker(taskId);
    int count = 0;
    QList<quint64> cancelled;
    {
        std::lock_guard list(m_listMutex);
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
            if (taskId != 0 && !m_entries.at(i).taskPath.contains(marker))
                continue;
            ++count;
            if (remove) {
                cancelled.append(m_entries.at(i).entryId);
                m_entries.removeAt(i);
            }
        }
    }
    for (const quint64 id : cancelled)
        m_queue.cancel(id);
    if (!cancelled.isEmpty())
        notifyIfIdle();
    return count;
}

QList<RunningEntry> Scheduler::deleteThreadings(qint64 taskId) {
    QList<quint64> cancelled;
    QList<RunningEntry> remaining;
    {
        std::lock_guard list(m_listMutex);
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
            if (m_entries.at(i).taskId == taskId) {
                cancelled.append(m_entries.at(i).entryId);
                m_entries.removeAt(i);
            }
        }
        remaining = m_entries;
    }
    for (const quint64 id : cancelled)
        m_queue.cancel(id);
    if (!cancelled.isEmpty())
        notifyIfIdle();
    return remaining;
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
        const DbRows rows = getDatabFromSQL(
            QStringLiteral("SELECT id, start_time, timec, name FROM task WHERE status=1 AND "
                           "parent=0 AND start_time>? ORDER BY start_time, id"),
            {m_clock.wallNow()}, DB_TASK);
        if (!rows.ok) {
            diag::write(QStringLiteral("scheduler: tasks unreadable: %1").arg(rows.error));
            report.unreadable = true;
            return report;
        }
        for (const DbRow &r : rows.rows)
            selected.append({r.value(0).toLongLong(), true, storedTime(r.value(1)), 0,
                             storedWhole(r.value(2), 0, std::numeric_limits<qint64>::max(), 1),
                             r.value(3).toString()});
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
        requests.append({task.id, delay, task.timec, QString()});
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
    return m_entries;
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
    // Under the state lock no run can start or end, and a timer being handed to its run still
    // counts in the queue, so the two readings agree.
    while (m_unsettledRuns > 0 || !m_queue.isIdleAt(m_clock.elapsedMs())) {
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
    }
    m_threads.joinAll();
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
        const DbRows rows =
            getDatabFromSQL(QStringLiteral("SELECT parent FROM task WHERE id=?"), {id}, DB_TASK);
        if (!rows.ok || rows.rows.isEmpty())
            break;
        id = rows.rows.first().value(0).toLongLong();
    }
    return QLatin1Char(',') + ids.join(QLatin1Char(',')) + QLatin1Char(',');
}
