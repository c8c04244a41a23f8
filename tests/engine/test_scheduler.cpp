#include "core/database.h"
#include "core/logbacklog.h"
#include "core/taskstore.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QScopeGuard>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int KIND_OPEN = 13;
constexpr int KIND_MESSAGE = 29;
constexpr qint64 DAY = 86400;

struct NewTask {
    QString name = QStringLiteral("任务");
    qint64 parent = 0;
    double startIn = 100; // seconds from now, main tasks only
    qint64 period = 0;
    qint64 timec = 1;
    qint64 afterTime = 0;
    QString result = QString();
    int status = 1;
    int kind = KIND_OPEN;
    QString beep = QString();
};

class SchedulerTest : public HomeTest {
protected:
    ManualClock clock;
    FakeExecutor executor{&clock};
    FakeHost host;
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>(clock, executor, host);
    const double t0 = clock.wallNow();
    const qint64 e0 = clock.elapsedMs();

    qint64 add(const NewTask &s, qint64 id = 0) {
        const QVariantList values = {s.name,   s.parent, s.kind,      "描述",   t0 + s.startIn,
                                     s.period, s.timec,  s.afterTime, s.result, s.beep,
                                     "",       s.status, "c",         "p1",     "p2",
                                     "p3",     "o"};
        if (id > 0) {
            // Fixed ids for the path tests.
            EXPECT_TRUE(setDatabFromSQL(
                QStringLiteral("INSERT INTO task (id, name, parent, type, describe, start_time, "
                               "period, timec, after_time, result, beep, note, status, command, "
                               "parameter1, parameter2, parameter3, object) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{id} + values, DB_TASK));
            return id;
        }
        qint64 newId = 0;
        EXPECT_TRUE(createTask(values, &newId));
        return newId;
    }

    void settle() { ASSERT_TRUE(scheduler->waitSettled(10s)) << "scheduler did not settle"; }
    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }
    // Milliseconds after the start of the test at which each action of the task began.
    QList<qint64> startsOf(qint64 taskId) const {
        QList<qint64> out;
        for (const ExecutedCall &c : executor.callsOf(taskId))
            out.append(c.elapsedMs - e0);
        return out;
    }
    QList<int> logStatuses(qint64 taskId) const {
        const DbRows r =
            getDatabFromSQL(QStringLiteral("SELECT status FROM logs WHERE task_id=? ORDER BY id"),
                            {taskId}, DB_LOGS);
        QList<int> out;
        for (const DbRow &row : r.rows)
            out.append(row.value(0).toInt());
        return out;
    }
    QStringList paths() const {
        QStringList out;
        for (const RunningEntry &e : scheduler->snapshot())
            out.append(e.taskPath);
        return out;
    }
    QList<qint64> runsLeft() const {
        QList<qint64> out;
        for (const RunningEntry &e : scheduler->snapshot())
            out.append(e.runsLeft);
        return out;
    }
};

} // namespace

TEST_F(SchedulerTest, WorkedExampleHoldsToTheSecond) {
    const qint64 d = 7;
    const qint64 main = add({.startIn = 100, .period = 60, .timec = 3});
    const qint64 child = add({.parent = main, .afterTime = 10});
    executor.setDuration(main, d);

    const StartReport report = scheduler->startRunTask();
    EXPECT_EQ(report.count, 1);
    EXPECT_FALSE(report.nothingSelected);
    ASSERT_EQ(scheduler->snapshot().size(), 1);
    EXPECT_EQ(scheduler->snapshot().first().taskPath, QStringLiteral(",%1,").arg(main));
    EXPECT_DOUBLE_EQ(scheduler->snapshot().first().dueTime, t0 + 100);
    EXPECT_EQ(runsLeft(), QList<qint64>({3}));

    const qint64 T = 100 * 1000;
    advance(99.999);
    EXPECT_TRUE(executor.calls().isEmpty());
    advance(0.001);                               // T: first run, ends at T+d
    EXPECT_EQ(runsLeft(), QList<qint64>({2, 1})); // the repetition, then the child
    EXPECT_EQ(paths(), QStringList({QStringLiteral(",%1,").arg(main),
                                    QStringLiteral(",%1,%2,").arg(main).arg(child)}));
    EXPECT_EQ(scheduler->snapshot().at(0).deadlineMs - e0, T + d * 1000 + 60000);
    EXPECT_EQ(scheduler->snapshot().at(1).deadlineMs - e0, T + d * 1000 + 10000);

    advance(10); // the clock stood at T+d: the child runs at T+d+10
    EXPECT_EQ(runsLeft(), QList<qint64>({2}));
    advance(50); // the second run at T+d+60, ends at T+2d+60
    EXPECT_EQ(runsLeft(), QList<qint64>({1}));
    EXPECT_EQ(scheduler->snapshot().first().deadlineMs - e0, T + 2 * d * 1000 + 120000);
    advance(60); // the third at T+2d+120
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    advance(10 * DAY);

    EXPECT_EQ(startsOf(main), QList<qint64>({T, T + d * 1000 + 60000, T + 2 * d * 1000 + 120000}));
    EXPECT_EQ(startsOf(child), QList<qint64>({T + d * 1000 + 10000}));
    EXPECT_EQ(logStatuses(main), QList<int>({0, 0, 0}));
    EXPECT_EQ(logStatuses(child), QList<int>({0}));
    EXPECT_FALSE(scheduler->isBusy());
}

TEST_F(SchedulerTest, SubTasksFollowTheActionValueExactly) {
    struct Case {
        int kind;
        QString value;
        QStringList expected; // results of the children that run
    };
    const QList<Case> cases = {
        {KIND_MESSAGE, "yes", {"yes", ""}},
        {KIND_MESSAGE, "not", {"not", ""}},
        {KIND_MESSAGE, "选项A", {"选项A", ""}},
        {KIND_MESSAGE, "YES", {""}}, // compared case-sensitively
        {KIND_OPEN, "", {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const qint64 parent = add({.kind = c.kind});
        executor.setResult(parent, ActionResult::success(c.value));
        QHash<qint64, QString> bound;
        for (const QString &result : {QString("yes"), QString("not"), QString("选项A"), QString()})
            bound.insert(add({.parent = parent, .afterTime = 5, .result = result}), result);

        scheduler->startRunTask(parent, true);
        settle();
        advance(5);
        QStringList ran;
        for (const ExecutedCall &call : executor.calls()) {
            if (bound.contains(call.taskId))
                ran.append(bound.value(call.taskId));
        }
        EXPECT_EQ(ran.size(), c.expected.size());
        for (const QString &r : c.expected)
            EXPECT_EQ(ran.count(r), 1) << r.toStdString();
    }
}

TEST_F(SchedulerTest, DisabledChildBlocksItsSubTreeButRunsWhenStartedById) {
    const qint64 main = add({});
    const qint64 child = add({.parent = main, .afterTime = 10, .status = 0});
    const qint64 grandchild = add({.parent = child, .afterTime = 0});

    scheduler->startRunTask(main, true);
    settle();
    advance(DAY);
    EXPECT_EQ(executor.calls().size(), 1);
    EXPECT_TRUE(scheduler->snapshot().isEmpty());

    EXPECT_EQ(scheduler->startRunTask(child).count, 1); // waits its after_time from now
    EXPECT_EQ(paths(), QStringList({QStringLiteral(",%1,%2,").arg(main).arg(child)}));
    EXPECT_DOUBLE_EQ(scheduler->snapshot().first().dueTime, clock.wallNow() + 10);
    const qint64 started = clock.elapsedMs() - e0;
    advance(10);
    EXPECT_EQ(startsOf(child), QList<qint64>({started + 10000}));
    EXPECT_EQ(startsOf(grandchild), QList<qint64>({started + 10000}));
}

TEST_F(SchedulerTest, ChildWithoutDelayRunsAtOnceAndCannotBeCancelled) {
    const qint64 main = add({.startIn = 50});
    const qint64 child = add({.parent = main, .afterTime = 0});
    executor.setHeld(child);
    scheduler->startRunTask(main);
    clock.advance(50);
    ASSERT_TRUE(executor.waitEntered(child, 10s));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    EXPECT_EQ(scheduler->searchRunningTask(main, true), 0);
    EXPECT_TRUE(scheduler->isBusy()); // no entry, but still running
    executor.release(child);
    settle();
    EXPECT_EQ(startsOf(child), startsOf(main));
    EXPECT_EQ(logStatuses(child), QList<int>({0}));
}

TEST_F(SchedulerTest, CancellingATaskRemovesExactlyItsBranch) {
    add({.startIn = 100}, 5);
    add({.parent = 5, .afterTime = 30}, 12);
    add({.parent = 12, .afterTime = 40}, 20);
    add({.startIn = 100}, 15);
    add({.startIn = 100}, 51);
    for (const qint64 id : {5, 12, 20, 15, 51})
        scheduler->startRunTask(id);
    EXPECT_EQ(paths(), QStringList({",5,", ",5,12,", ",5,12,20,", ",15,", ",51,"}));

    EXPECT_EQ(scheduler->searchRunningTask(12), 2);
    EXPECT_EQ(scheduler->searchRunningTask(5), 3);
    EXPECT_EQ(scheduler->snapshot().size(), 5); // counting removes nothing
    EXPECT_EQ(scheduler->searchRunningTask(5, true), 3);
    EXPECT_EQ(paths(), QStringList({",15,", ",51,"}));
    EXPECT_EQ(scheduler->searchRunningTask(77, true), 0);

    advance(200);
    QList<qint64> ran;
    for (const ExecutedCall &c : executor.calls())
        ran.append(c.taskId);
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, QList<qint64>({15, 51}));

    scheduler->startRunTask(12);
    scheduler->startRunTask(20);
    EXPECT_EQ(scheduler->searchRunningTask(0, true), 2);
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    EXPECT_FALSE(scheduler->isBusy());
    advance(200);
    EXPECT_EQ(executor.calls().size(), 2);
}

TEST_F(SchedulerTest, CancelledRunInProgressStillArmsRepetitionAndSubTasks) {
    const qint64 main = add({.startIn = 10, .period = 60, .timec = 2});
    const qint64 child = add({.parent = main, .afterTime = 10});
    executor.setHeld(main);
    scheduler->startRunTask(main);
    clock.advance(10);
    ASSERT_TRUE(executor.waitEntered(main, 10s));

    EXPECT_EQ(scheduler->searchRunningTask(main, true), 1);
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    executor.release(main);
    settle();
    EXPECT_EQ(runsLeft(), QList<qint64>({1, 1}));
    EXPECT_EQ(scheduler->snapshot().at(0).taskId, main);
    EXPECT_EQ(scheduler->snapshot().at(1).taskId, child);
    advance(60);
    EXPECT_EQ(executor.callsOf(main).size(), 2);
    EXPECT_EQ(executor.callsOf(child).size(), 1);
}

TEST_F(SchedulerTest, TaskArmedTwiceKeepsItsSecondEntryListedAndCancellable) {
    const qint64 parent = add({.startIn = 10 * DAY});
    const qint64 sub = add({.parent = parent, .afterTime = 100});
    scheduler->startRunTask(sub);
    advance(50);
    scheduler->startRunTask(sub);
    advance(50); // the first one runs
    ASSERT_EQ(scheduler->snapshot().size(), 1);
    EXPECT_EQ(scheduler->snapshot().first().deadlineMs - e0, 150000);
    EXPECT_EQ(scheduler->searchRunningTask(sub), 1);
    advance(50);
    EXPECT_EQ(startsOf(sub), QList<qint64>({100000, 150000}));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
}

TEST_F(SchedulerTest, StartingAllTwiceRunsEveryFutureMainTaskTwice) {
    const qint64 a = add({.startIn = 30});
    const qint64 b = add({.startIn = 20});
    EXPECT_EQ(scheduler->startRunTask().count, 2);
    EXPECT_EQ(scheduler->startRunTask().count, 2);
    EXPECT_EQ(scheduler->snapshot().size(), 4);
    advance(30);
    EXPECT_EQ(executor.callsOf(a).size(), 2);
    EXPECT_EQ(executor.callsOf(b).size(), 2);
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
}

TEST_F(SchedulerTest, StartAllSelectsOnlyEnabledFutureMainTasks) {
    const qint64 future = add({.startIn = 60});
    add({.startIn = 60, .status = 0});       // disabled
    add({.startIn = -10});                   // expired
    add({.startIn = 0});                     // due this very moment: not later than now
    add({.parent = future, .afterTime = 5}); // a sub-task
    const StartReport report = scheduler->startRunTask();
    EXPECT_EQ(report.count, 1);
    EXPECT_TRUE(report.showPanel); // RunShowTimer defaults to on
    ASSERT_EQ(scheduler->snapshot().size(), 1);
    EXPECT_EQ(scheduler->snapshot().first().taskId, future);
}

TEST_F(SchedulerTest, EmptySelectionIsReportedUnlessAutomatic) {
    add({.startIn = -10});
    const StartReport asked = scheduler->startRunTask();
    EXPECT_TRUE(asked.nothingSelected);
    EXPECT_EQ(asked.count, 0);
    const StartReport automatic = scheduler->startRunTask(0, false, true);
    EXPECT_FALSE(automatic.nothingSelected);
    EXPECT_EQ(automatic.count, 0);
    EXPECT_TRUE(scheduler->startRunTask(999).nothingSelected); // no such task
    EXPECT_FALSE(scheduler->isBusy());
}

TEST_F(SchedulerTest, TaskStartedByIdIgnoresStatusAndFiresAtOnceWhenExpired) {
    const qint64 expired = add({.startIn = -10, .period = 60, .timec = 2, .status = 0});
    executor.setHeld(expired);
    const StartReport report = scheduler->startRunTask(expired);
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(report.name, QStringLiteral("任务"));
    ASSERT_TRUE(executor.waitEntered(expired, 10s));
    ASSERT_EQ(scheduler->snapshot().size(), 1); // listed with its past due time until it returns
    EXPECT_DOUBLE_EQ(scheduler->snapshot().first().dueTime, t0 - 10);
    executor.release(expired);
    settle();
    EXPECT_EQ(startsOf(expired), QList<qint64>({0}));
    EXPECT_EQ(runsLeft(), QList<qint64>({1}));
}

TEST_F(SchedulerTest, RunNowHasNoEntryAndRunsTheTaskOnce) {
    const qint64 task = add({.startIn = DAY});
    const StartReport report = scheduler->startRunTask(task, true);
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(report.name, QStringLiteral("任务"));
    settle();
    EXPECT_EQ(startsOf(task), QList<qint64>({0}));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
}

TEST_F(SchedulerTest, RunArmedTaskNowCancelsItsBranchFirst) {
    const qint64 main = add({.startIn = 100});
    const qint64 child = add({.parent = main, .afterTime = 30});
    scheduler->startRunTask(main);
    scheduler->startRunTask(child);
    const StartReport report = scheduler->startTaskNow(main);
    EXPECT_EQ(report.name, QStringLiteral("任务"));
    settle();
    EXPECT_EQ(startsOf(main), QList<qint64>({0}));
    // Only the chain's new entry for the child is left; the two old ones are gone.
    ASSERT_EQ(scheduler->snapshot().size(), 1);
    EXPECT_EQ(scheduler->snapshot().first().deadlineMs - e0, 30000);
    advance(30);
    advance(DAY);
    EXPECT_EQ(startsOf(main), QList<qint64>({0}));
    EXPECT_EQ(startsOf(child), QList<qint64>({30000}));
}

TEST_F(SchedulerTest, DeleteThreadingsRemovesEveryEntryOfOneTaskOnly) {
    const qint64 main = add({.startIn = 100});
    const qint64 child = add({.parent = main, .afterTime = 30});
    scheduler->startRunTask(main);
    scheduler->startRunTask(main);
    scheduler->startRunTask(child);
    const QList<RunningEntry> remaining = scheduler->deleteThreadings(main);
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining.first().taskId, child);
    advance(DAY);
    EXPECT_TRUE(executor.callsOf(main).isEmpty());
    EXPECT_EQ(executor.callsOf(child).size(), 1);
}

TEST_F(SchedulerTest, DeletedTaskIsDroppedWithoutActionOrLog) {
    const qint64 once = add({.startIn = 10});
    const qint64 repeated = add({.startIn = 10, .period = 60, .timec = 3});
    scheduler->startRunTask();
    ASSERT_TRUE(setDatabFromSQL("DELETE FROM task WHERE id=?", {once}, DB_TASK));
    advance(10);
    EXPECT_TRUE(executor.callsOf(once).isEmpty());
    EXPECT_TRUE(logStatuses(once).isEmpty());
    EXPECT_EQ(runsLeft(), QList<qint64>({2}));

    ASSERT_TRUE(setDatabFromSQL("DELETE FROM task WHERE id=?", {repeated}, DB_TASK));
    advance(60);
    EXPECT_EQ(executor.callsOf(repeated).size(), 1);
    EXPECT_EQ(logStatuses(repeated), QList<int>({0}));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    EXPECT_FALSE(scheduler->isBusy());
}

TEST_F(SchedulerTest, RepetitionsKeepTheValuesOfTheFirstRun) {
    const qint64 task = add({.name = "旧名", .startIn = 10, .period = 60, .timec = 2});
    scheduler->startRunTask();
    advance(10);
    TaskValues changed = readTask(task)->toValues();
    changed[TV_NAME] = "新名";
    changed[TV_STATUS] = 0;
    ASSERT_TRUE(updateTask(task, changed));
    advance(60);
    const QList<ExecutedCall> calls = executor.callsOf(task);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(1).name, QStringLiteral("旧名"));
    EXPECT_EQ(calls.at(1).kindValues, QStringList({"c", "p1", "p2", "p3", "o"}));
}

TEST_F(SchedulerTest, FailedActionIsLoggedAndTheChainGoesOn) {
    const qint64 main = add({.startIn = 10, .period = 60, .timec = 2});
    const qint64 child = add({.parent = main, .afterTime = 5});
    executor.setResult(main, ActionResult::failure("【打开文件】文件不存在：x"));
    scheduler->startRunTask();
    advance(10);
    EXPECT_EQ(runsLeft(), QList<qint64>({1, 1}));
    advance(60);
    EXPECT_EQ(logStatuses(main), QList<int>({1, 1}));
    EXPECT_EQ(logStatuses(child), QList<int>({0}));
}

QStringList errorTexts(qint64 taskId) {
    const DbRows r =
        getDatabFromSQL(QStringLiteral("SELECT describe FROM err_logs WHERE task_id=? ORDER BY id"),
                        {taskId}, DB_LOGS);
    QStringList out;
    for (const DbRow &row : r.rows)
        out.append(row.value(0).toString());
    return out;
}

// An action that raises fails like one that returns its failure: logged with the reason, its
// repetitions and the other runs go on.
TEST_F(SchedulerTest, ThrowingActionFailsWithItsReasonAndTheRunsGoOn) {
    const qint64 bad = add({.startIn = 10, .period = 60, .timec = 2});
    const qint64 good = add({.startIn = 20});
    executor.setThrows(bad);
    scheduler->startRunTask();
    advance(20);
    EXPECT_EQ(executor.callsOf(bad).size(), 1);
    EXPECT_EQ(executor.callsOf(good).size(), 1);
    EXPECT_EQ(logStatuses(bad), QList<int>({1}));
    EXPECT_EQ(errorTexts(bad), QStringList({"操作异常终止：executor failure"}));
    EXPECT_EQ(logStatuses(good), QList<int>({0}));
    advance(60);
    EXPECT_EQ(executor.callsOf(bad).size(), 2);
    EXPECT_EQ(logStatuses(bad), QList<int>({1, 1}));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
    EXPECT_FALSE(scheduler->isBusy());
}

// SQLite refuses every allocation while this lives: the database short of memory.
struct SqliteOutOfMemory {
    SqliteOutOfMemory() { sqlite3_hard_heap_limit64(1); }
    ~SqliteOutOfMemory() { sqlite3_hard_heap_limit64(0); }
};

// A task row the database cannot read for want of memory is read again shortly; when it still
// cannot be read, the run is logged as failed with the reason, never dropped.
TEST_F(SchedulerTest, UnreadableTaskRowIsReadAgainThenLoggedAsAFailedRun) {
    const qint64 late = add({.startIn = 10});
    const qint64 never = add({.startIn = 20});
    scheduler->startRunTask();
    {
        SqliteOutOfMemory noMemory;
        advance(10);
        advance(0.1);
    }
    // Read again after the first pause, once memory is there.
    advance(0.4);
    EXPECT_EQ(executor.callsOf(late).size(), 1);
    {
        SqliteOutOfMemory noMemory;
        advance(10);
        for (const double pause : {0.1, 0.4, 1.5})
            advance(pause);
    }
    EXPECT_TRUE(executor.callsOf(never).isEmpty());
    logbacklog::retry();
    EXPECT_EQ(logStatuses(late), QList<int>({0}));
    EXPECT_EQ(logStatuses(never), QList<int>({1}));
    const QStringList errors = errorTexts(never);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("无法读取任务（")))
        << errors.first().toStdString();
    EXPECT_FALSE(scheduler->isBusy());
}

TEST_F(SchedulerTest, WallClockChangesDoNotMoveTimers) {
    for (const double jump : {3600.0, -3600.0}) {
        SCOPED_TRACE(jump);
        const qint64 task = add({.startIn = clock.wallNow() - t0 + 3600});
        scheduler->startRunTask(task);
        const double due = scheduler->snapshot().first().dueTime;
        const qint64 armedAt = clock.elapsedMs() - e0;
        clock.shiftWall(jump);
        advance(3599);
        EXPECT_TRUE(executor.callsOf(task).isEmpty());
        EXPECT_DOUBLE_EQ(scheduler->snapshot().first().dueTime, due);
        advance(1);
        EXPECT_EQ(startsOf(task), QList<qint64>({armedAt + 3600 * 1000}));
    }
}

TEST_F(SchedulerTest, OverdueTimerFiresAtResumeAfterSuspend) {
    const qint64 task = add({.startIn = 3600});
    scheduler->startRunTask();
    advance(8 * 3600); // the machine slept for eight hours
    EXPECT_EQ(startsOf(task), QList<qint64>({8 * 3600 * 1000}));
    EXPECT_TRUE(scheduler->snapshot().isEmpty());
}

TEST_F(SchedulerTest, FortyDayDelayIsAcceptedAndFiresOnTime) {
    const qint64 task = add({.startIn = 40 * DAY});
    scheduler->startRunTask();
    ASSERT_EQ(scheduler->snapshot().size(), 1);
    EXPECT_EQ(scheduler->snapshot().first().deadlineMs - e0, 40 * DAY * 1000);
    advance(40 * DAY - 1);
    EXPECT_TRUE(executor.calls().isEmpty());
    advance(1);
    EXPECT_EQ(startsOf(task), QList<qint64>({40 * DAY * 1000}));
}

TEST_F(SchedulerTest, BeepSoundsBeforeTheActionOnlyWhenUsable) {
    struct Case {
        QString beep;
        QList<std::pair<int, int>> expected;
    };
    const QList<Case> cases = {
        {"800|200", {{800, 200}}}, {"8", {}}, {"", {}}, {"abc|200", {}}, {"800", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beep.toStdString());
        const auto before = executor.beeps().size();
        scheduler->startRunTask(add({.beep = c.beep}), true);
        settle();
        EXPECT_EQ(executor.beeps().mid(before), c.expected);
    }
}

TEST_F(SchedulerTest, TaskPathFollowsParentLinksAndSurvivesALoop) {
    add({}, 5);
    add({.parent = 5}, 12);
    add({.parent = 12}, 20);
    add({.parent = 31}, 30);
    add({.parent = 30}, 31);
    EXPECT_EQ(Scheduler::getTaskPath(20), ",5,12,20,");
    EXPECT_EQ(Scheduler::getTaskPath(5), ",5,");
    EXPECT_EQ(Scheduler::getTaskPath(30), ",31,30,");
    // One read of the tree gives the same paths, a task without a row included.
    const QList<qint64> ids = {20, 5, 30, 31, 12, 99};
    const QHash<qint64, QString> paths = Scheduler::getTaskPaths(ids);
    for (const qint64 id : ids)
        EXPECT_EQ(paths.value(id), Scheduler::getTaskPath(id)) << id;
}

TEST_F(SchedulerTest, ReportsWhenNothingIsLeftAndAsksForPanelRefreshes) {
    std::atomic<int> idle{0};
    scheduler->setOnIdle([&] { ++idle; });
    const qint64 task = add({.startIn = 10, .period = 5, .timec = 2});
    scheduler->startRunTask(task);
    EXPECT_TRUE(scheduler->isBusy());
    advance(10);
    EXPECT_TRUE(scheduler->isBusy()); // the repetition is armed
    EXPECT_EQ(idle, 0);
    const int refreshes = host.refreshCount();
    EXPECT_GT(refreshes, 0);
    advance(5);
    EXPECT_FALSE(scheduler->isBusy());
    EXPECT_GE(idle, 1);
    EXPECT_GT(host.refreshCount(), refreshes);

    idle = 0;
    const qint64 later = add({.startIn = DAY});
    scheduler->startRunTask(later);
    EXPECT_EQ(scheduler->searchRunningTask(later, true), 1);
    EXPECT_GE(idle, 1);
}

TEST_F(SchedulerTest, ShutdownWithArmedTimersReturnsAndRunsNothing) {
    add({.startIn = 10});
    add({.startIn = 20});
    scheduler->startRunTask();
    ASSERT_EQ(scheduler->entryCount(), 2);
    scheduler->shutdown();
    EXPECT_EQ(scheduler->entryCount(), 0);
    // The scheduler still exists: a timer that shutdown left armed would fire now.
    advance(100);
    EXPECT_TRUE(executor.calls().isEmpty());
}

// Arming at a moment between two milliseconds, with delays that are not whole milliseconds:
// the clock moves in steps of 0.1 ms and the action must start at the first step at or after
// the instant asked for, never before.
TEST_F(SchedulerTest, RunNeverBeginsBeforeTheInstantAskedFor) {
    constexpr qint64 STEP_NS = 100000;
    struct Case {
        qint64 armOffsetNs; // past the last whole millisecond when arming
        double delay;       // seconds
    };
    const QList<Case> cases = {
        {700000, 0.0012}, {900000, 0.0004}, {500000, 0.0015}, {100000, 1.0000005}, {999000, 0.003}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delay);
        const qint64 task = add({.startIn = DAY});
        clock.advanceNs((1000000 - clock.elapsedNs() % 1000000) % 1000000 + c.armOffsetNs);
        const qint64 armedNs = clock.elapsedNs();
        scheduler->taskMain({{task, c.delay, 1, QString()}});
        const qint64 instantNs = armedNs + static_cast<qint64>(std::ceil(c.delay * 1e9));
        while (executor.callsOf(task).isEmpty() && clock.elapsedNs() < instantNs + 10 * STEP_NS) {
            clock.advanceNs(STEP_NS);
            settle();
        }
        const QList<ExecutedCall> calls = executor.callsOf(task);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_GE(calls.first().elapsedNs, instantNs);
        EXPECT_LT(calls.first().elapsedNs, instantNs + STEP_NS);
    }
}

// A main task's start time is a wall-clock instant: with the wall clock standing between two
// microseconds, and start times with fractions a double of seconds since the epoch cannot hold
// to the nanosecond, the action starts at the first nanosecond step at or after the start time.
TEST_F(SchedulerTest, MainTaskNeverBeginsBeforeItsStartTimeToTheNanosecond) {
    struct Case {
        qint64 wallOffsetNs; // the wall clock's position past a whole second when arming
        double startIn;      // seconds from that whole second
    };
    const QList<Case> cases = {{123456789, 100.2}, {999999, 3.0000001}, {1, 1.5}, {999999999, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startIn);
        const qint64 wall = clock.wallNs();
        clock.shiftWall(static_cast<double>(1000000000 - wall % 1000000000 + c.wallOffsetNs) / 1e9);
        const double second = std::floor(clock.wallNow());
        const qint64 task = add({.startIn = second + c.startIn - t0});
        const DbRows stored = getDatabFromSQL(
            QStringLiteral("SELECT start_time FROM task WHERE id=?"), {task}, DB_TASK);
        const qint64 instantNs = wallNsAtOrAfter(stored.rows.value(0).value(0).toDouble());
        ASSERT_GT(instantNs, clock.wallNs());
        EXPECT_EQ(scheduler->startRunTask(task).count, 1);
        // Up to 64 ns before the instant, then a nanosecond at a time.
        clock.advanceNs(instantNs - clock.wallNs() - 64);
        settle();
        while (executor.callsOf(task).isEmpty() && clock.wallNs() < instantNs + 64) {
            clock.advanceNs(1);
            settle();
        }
        const QList<ExecutedCall> calls = executor.callsOf(task);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.first().wallNs, instantNs);
    }
}

TEST_F(SchedulerTest, CancellingARunHandedToItsWorkerBeforeItsInstantStopsIt) {
    const qint64 task = add({.startIn = 100});
    const qint64 other = add({.startIn = 100});
    scheduler->startRunTask();
    // Within the read-ahead: both runs are with their workers, waiting for the instant.
    advance(100 - 0.001);
    EXPECT_TRUE(executor.calls().isEmpty());
    EXPECT_EQ(scheduler->searchRunningTask(task, true), 1);
    advance(0.001);
    EXPECT_TRUE(executor.callsOf(task).isEmpty());
    EXPECT_EQ(startsOf(other), QList<qint64>({100000}));
    EXPECT_FALSE(scheduler->isBusy());
}

// Two workers at most: three runs waiting on message box answers still leave room for a plain
// run, and once answered the extra workers are given back.
TEST_F(SchedulerTest, RunsWaitingOnAnAnswerDoNotHoldBackTheOthers) {
    scheduler = std::make_unique<Scheduler>(clock, executor, host,
                                            SchedulerOptions{{.prestarted = 1, .bound = 2}, {}});
    executor.setWaitsForAnswer(KIND_MESSAGE);
    QList<qint64> boxes;
    // A failing check must not leave the workers held when the scheduler is destroyed.
    const auto answerAll = qScopeGuard([&] {
        for (const qint64 box : boxes)
            executor.release(box);
    });
    for (int i = 0; i < 3; ++i) {
        boxes.append(add({.kind = KIND_MESSAGE}));
        executor.setHeld(boxes.last());
        scheduler->startRunTask(boxes.last(), true);
    }
    for (const qint64 box : boxes)
        ASSERT_TRUE(executor.waitEntered(box, 10s));
    const qint64 plain = add({});
    scheduler->startRunTask(plain, true);
    ASSERT_TRUE(executor.waitEntered(plain, 10s));
    EXPECT_LE(scheduler->workerStats().peakWorkers, 2 + 3);
    for (const qint64 box : boxes)
        executor.release(box);
    settle();
    EXPECT_TRUE(waitFor([&] { return scheduler->workerStats().workers <= 2; }));
}

// Runs beyond what the workers can take wait in the queue: with both workers held, twenty due
// runs are queued, not dropped, and all run once a worker is free.
TEST_F(SchedulerTest, RunsBeyondTheWorkersWaitAndNoneIsDropped) {
    scheduler = std::make_unique<Scheduler>(clock, executor, host,
                                            SchedulerOptions{{.prestarted = 2, .bound = 2}, {}});
    const qint64 first = add({.startIn = -10}); // not among the tasks started all at once
    const qint64 second = add({.startIn = -10});
    const auto releaseAll = qScopeGuard([&] {
        executor.release(first);
        executor.release(second);
    });
    for (const qint64 held : {first, second}) {
        executor.setHeld(held);
        scheduler->startRunTask(held, true);
        ASSERT_TRUE(executor.waitEntered(held, 10s));
    }
    QList<qint64> due;
    for (int i = 0; i < 20; ++i)
        due.append(add({.startIn = 10}));
    EXPECT_EQ(scheduler->startRunTask().count, 20);
    clock.advance(10);
    ASSERT_TRUE(waitFor([&] { return scheduler->workerStats().queued == 20; }));
    EXPECT_EQ(executor.calls().size(), 2);
    executor.release(first);
    executor.release(second);
    settle();
    for (const qint64 task : due)
        EXPECT_EQ(startsOf(task), QList<qint64>({10000})) << task;
    EXPECT_EQ(scheduler->workerStats().peakWorkers, 2);
}

// When the system gives no more threads, the runs wait for the one worker there is.
TEST_F(SchedulerTest, RunsWaitForAWorkerWhenTheSystemRefusesThreads) {
    std::atomic<int> threadsLeft{1};
    const RunPool::Starter starter = [&](std::thread &thread, std::function<void()> body) {
        if (threadsLeft.fetch_sub(1) <= 0)
            return false;
        thread = std::thread(std::move(body));
        return true;
    };
    scheduler = std::make_unique<Scheduler>(
        clock, executor, host, SchedulerOptions{{.prestarted = 1, .bound = 8}, starter});
    const qint64 held = add({});
    const auto releaseHeld = qScopeGuard([&] { executor.release(held); });
    executor.setHeld(held);
    scheduler->startRunTask(held, true);
    ASSERT_TRUE(executor.waitEntered(held, 10s));
    QList<qint64> waiting;
    for (int i = 0; i < 10; ++i) {
        waiting.append(add({}));
        scheduler->startRunTask(waiting.last(), true);
    }
    EXPECT_GT(scheduler->workerStats().refusedStarts, 0);
    EXPECT_EQ(executor.calls().size(), 1);
    executor.release(held);
    settle();
    for (const qint64 task : waiting) {
        EXPECT_EQ(executor.callsOf(task).size(), 1) << task;
        EXPECT_EQ(logStatuses(task), QList<int>({0})) << task;
    }
    EXPECT_EQ(scheduler->workerStats().peakWorkers, 1);
}

// Without kept workers an idle scheduler has no thread for runs; when the system then refuses
// the worker a due run needs, the run waits and a timer tries again until a thread is given.
TEST_F(SchedulerTest, WithNoWorkerToBeHadTheRunWaitsAndATimerTriesAgain) {
    std::atomic<bool> refuse{true};
    const RunPool::Starter starter = [&](std::thread &thread, std::function<void()> body) {
        if (refuse.load())
            return false;
        thread = std::thread(std::move(body));
        return true;
    };
    scheduler =
        std::make_unique<Scheduler>(clock, executor, host, SchedulerOptions{{.bound = 4}, starter});
    EXPECT_EQ(scheduler->workerStats().workers, 0);
    const qint64 task = add({});
    scheduler->startRunTask(task, true);
    EXPECT_GT(scheduler->workerStats().refusedStarts, 0);
    EXPECT_EQ(scheduler->workerStats().queued, 1u);
    clock.advanceMs(100); // tried again, refused again
    ASSERT_TRUE(waitFor([&] { return scheduler->workerStats().refusedStarts > 1; }));
    EXPECT_TRUE(executor.calls().isEmpty());
    refuse = false;
    advance(0.1);
    EXPECT_EQ(executor.callsOf(task).size(), 1);
    EXPECT_EQ(logStatuses(task), QList<int>({0}));
}

TEST_F(SchedulerTest, ShutdownWithARunWaitingForItsInstantReturnsAndRunsNothing) {
    add({.startIn = 10});
    scheduler->startRunTask();
    advance(10 - 0.001); // the run is with its worker now
    ASSERT_EQ(scheduler->entryCount(), 1);
    scheduler->shutdown();
    advance(100);
    EXPECT_TRUE(executor.calls().isEmpty());
}
