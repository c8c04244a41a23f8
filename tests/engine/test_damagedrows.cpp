#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/storedvalues.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Rows as a damaged or hand-edited task.db holds them, written with exactly the stored values.
struct StoredRow {
    qint64 id;
    qint64 parent = 0;
    QVariant type = 13;
    QVariant startTime = 0.0;
    QVariant period = 0;
    QVariant timec = 1;
    qint64 afterTime = 0;
};

class DamagedRowsTest : public HomeTest {
protected:
    ManualClock clock;
    FakeExecutor executor{&clock};
    FakeHost host;
    Scheduler scheduler{clock, executor, host};
    const double t0 = clock.wallNow();

    ~DamagedRowsTest() override { scheduler.shutdown(); }

    static void store(const StoredRow &r) {
        ASSERT_TRUE(setDatabFromSQL(
            QStringLiteral("INSERT INTO task (id, name, parent, type, describe, start_time, "
                           "period, timec, after_time, result, beep, note, status, command, "
                           "parameter1, parameter2, parameter3, object) VALUES (?, ?, ?, ?, '', "
                           "?, ?, ?, ?, '', '', '', 1, 'c', 'p1', 'p2', 'p3', 'o')"),
            {r.id, QStringLiteral("任务%1").arg(r.id), r.parent, r.type, r.startTime, r.period,
             r.timec, r.afterTime},
            DB_TASK));
    }
    void settle() { ASSERT_TRUE(scheduler.waitSettled(10s)) << "scheduler did not settle"; }
    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }
    QList<qint64> executedIds() const {
        QList<qint64> ids;
        for (const ExecutedCall &c : executor.calls())
            ids << c.taskId;
        return ids;
    }
};

struct KindCase {
    const char *label;
    QVariant stored;
    bool runs;
    QString named; // how the error log names the value
};

class DamagedKindTest : public DamagedRowsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DamagedKindTest, OnlyAKindNumberOfTheCatalogueIsRun) {
    const KindCase &c = GetParam();
    store({.id = 7, .type = c.stored, .startTime = t0 + 100});
    scheduler.startRunTask(7, true);
    settle();

    const DbRows logged =
        getDatabFromSQL(QStringLiteral("SELECT status FROM logs WHERE task_id=7"), {}, DB_LOGS);
    const DbRows errors = getDatabFromSQL(
        QStringLiteral("SELECT describe, task_type FROM err_logs WHERE task_id=7"), {}, DB_LOGS);
    ASSERT_EQ(logged.rows.size(), 1);
    if (c.runs) {
        ASSERT_EQ(executor.calls().size(), 1);
        EXPECT_EQ(executor.calls().first().kind, c.stored.toInt());
        EXPECT_EQ(logged.rows.first().value(0).toInt(), 0);
        EXPECT_TRUE(errors.rows.isEmpty());
        return;
    }
    EXPECT_TRUE(executor.calls().isEmpty());
    EXPECT_EQ(logged.rows.first().value(0).toInt(), 1);
    ASSERT_EQ(errors.rows.size(), 1);
    EXPECT_EQ(errors.rows.first().value(0).toString(),
              QStringLiteral("任务类型“%1”无效，任务未执行").arg(c.named));
    EXPECT_EQ(errors.rows.first().value(1).toInt(), INT_INVALID_KIND);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedKindTest,
    ::testing::Values(KindCase{"text", QStringLiteral("abc"), false, QStringLiteral("abc")},
                      KindCase{"null", QVariant(), false, QStringLiteral("NULL")},
                      KindCase{"huge_real", 1e300, false, QStringLiteral("1e+300")},
                      // 2^32 + 24 would wrap to the batch-command kind in 32 bits.
                      KindCase{"wraps_to_24", qint64(4294967320LL), false,
                               QStringLiteral("4294967320")},
                      KindCase{"negative", qint64(-1), false, QStringLiteral("-1")},
                      KindCase{"past_the_last", qint64(INT_TASK_TYPE_COUNT), false,
                               QString::number(INT_TASK_TYPE_COUNT)},
                      KindCase{"fraction", 24.5, false, QStringLiteral("24.5")},
                      KindCase{"last_kind", qint64(INT_TASK_TYPE_COUNT - 1), true, QString()},
                      KindCase{"batch", qint64(24), true, QString()}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(DamagedRowsTest, RowsThatAreEachOthersParentRunOnceEach) {
    // 1 and 2 are each other's parent; 3 is its own.
    store({.id = 1, .parent = 2});
    store({.id = 2, .parent = 1});
    store({.id = 3, .parent = 3});
    scheduler.startRunTask(1, true);
    settle();
    scheduler.startRunTask(2);
    settle();
    scheduler.startRunTask(3, true);
    settle();
    EXPECT_EQ(executedIds(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(scheduler.entryCount(), 0);
    EXPECT_FALSE(scheduler.isBusy());
}

TEST_F(DamagedRowsTest, ARepeatPeriodBelowOneSecondRunsEverySecond) {
    store({.id = 4, .startTime = t0 + 10, .period = 0, .timec = 4});
    store({.id = 5, .startTime = t0 + 10, .period = qint64(-30), .timec = 2});
    scheduler.startRunTask();
    const auto runs = [this] {
        return QList<qsizetype>({executor.callsOf(4).size(), executor.callsOf(5).size()});
    };
    advance(10);
    EXPECT_EQ(runs(), QList<qsizetype>({1, 1}));
    advance(0.5);
    EXPECT_EQ(runs(), QList<qsizetype>({1, 1}));
    advance(0.5);
    EXPECT_EQ(runs(), QList<qsizetype>({2, 2}));
    advance(1);
    advance(1);
    EXPECT_EQ(runs(), QList<qsizetype>({4, 2}));
    EXPECT_EQ(scheduler.entryCount(), 0);
}

TEST_F(DamagedRowsTest, StartTimesOutOfRangeAreClampedToTheLastDayKept) {
    store({.id = 8, .startTime = 1e300});
    store({.id = 9, .startTime = -1e300});
    const StartReport report = scheduler.startRunTask();
    EXPECT_EQ(report.count, 1);
    const QList<RunningEntry> armed = scheduler.snapshot();
    ASSERT_EQ(armed.size(), 1);
    EXPECT_EQ(armed.first().taskId, 8);
    EXPECT_EQ(armed.first().dueTime, MAX_STORED_TIME);
    EXPECT_FALSE(getDatetime_string(armed.first().dueTime).isEmpty());
    // The expired one still runs when started by its id.
    scheduler.startRunTask(9, true);
    settle();
    EXPECT_EQ(executedIds(), QList<qint64>({9}));
}

} // namespace
