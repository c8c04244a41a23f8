#include "core/taskstore.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/fakehost.h"
#include "fakes/fakewaketimer.h"
#include "fakes/manualclock.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr qint64 SECOND_NS = 1000000000;
constexpr int KIND_OPEN = 13;

struct NewTask {
    qint64 parent = 0;
    double startIn = 100; // seconds from the test's start, main tasks only
    qint64 period = 0;
    qint64 timec = 1;
    qint64 afterTime = 0;
};

class WakeTest : public HomeTest {
protected:
    ManualClock clock;
    FakeExecutor executor{&clock};
    FakeHost host;
    FakeWakeTimer wake;
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>(clock, executor, host);
    const double t0 = clock.wallNow();
    const qint64 e0 = clock.elapsedNs();

    qint64 add(const NewTask &s) {
        const QVariantList values = {
            "任务", s.parent, KIND_OPEN, "描述", t0 + s.startIn, s.period, s.timec, s.afterTime, "",
            "",     "",       1,         "c",    "p1",           "p2",     "p3",    "o"};
        qint64 id = 0;
        EXPECT_TRUE(createTask(values, &id));
        return id;
    }
    void settle() { ASSERT_TRUE(scheduler->waitSettled(10s)) << "scheduler did not settle"; }
    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }
    void sleep(double seconds) {
        clock.sleep(seconds);
        settle();
    }
    // The wake-up's instant in seconds after the test's start; empty when none is set.
    std::optional<double> wakeAt() const {
        const std::optional<qint64> ns = wake.armedNs();
        if (!ns)
            return std::nullopt;
        return static_cast<double>(*ns - e0) / 1e9;
    }
};

} // namespace

TEST_F(WakeTest, TheWakeUpFollowsTheEarliestArmedRun) {
    const qint64 late = add({.startIn = 100});
    const qint64 early = add({.startIn = 50});
    const qint64 repeated = add({.startIn = 200, .period = 30, .timec = 2});
    add({.parent = repeated, .afterTime = 5});
    scheduler->setWakeTimer(&wake);
    EXPECT_FALSE(wakeAt()) << "nothing armed yet";

    scheduler->startRunTask();
    EXPECT_EQ(wakeAt(), 50.0);
    // Its wall time is the run's due time, for the systems whose timers count in wall time.
    EXPECT_DOUBLE_EQ(*wake.armedWall(), t0 + 50);

    scheduler->searchRunningTask(early, true); // cancelled
    EXPECT_EQ(wakeAt(), 100.0);
    advance(100); // fired
    EXPECT_EQ(executor.callsOf(late).size(), 1);
    EXPECT_EQ(wakeAt(), 200.0);
    advance(100); // the repeated task's first run arms its repetition and its sub-task
    EXPECT_EQ(wakeAt(), 205.0);
    advance(5);
    EXPECT_EQ(wakeAt(), 230.0);
    advance(30); // the last repetition; sub-tasks follow the first run only
    EXPECT_FALSE(wakeAt()) << "nothing is armed any more";
    EXPECT_FALSE(wake.calls().last().set);
}

TEST_F(WakeTest, ARunInProgressNoLongerHoldsTheWakeUp) {
    const qint64 first = add({.startIn = 10});
    add({.startIn = 60});
    executor.setDuration(first, 20); // still running when the clock passes its instant
    scheduler->setWakeTimer(&wake);
    scheduler->startRunTask();
    EXPECT_EQ(wakeAt(), 10.0);
    clock.advance(10);
    ASSERT_TRUE(scheduler->waitSettled(10s));
    EXPECT_EQ(wakeAt(), 60.0);
}

TEST_F(WakeTest, ClearedWhenTurnedOffAndAtShutdown) {
    add({.startIn = 100});
    scheduler->setWakeTimer(&wake);
    scheduler->startRunTask();
    ASSERT_EQ(wakeAt(), 100.0);

    scheduler->setWakeTimer(nullptr);
    EXPECT_FALSE(wakeAt());
    const int calls = static_cast<int>(wake.calls().size());
    advance(10);
    EXPECT_EQ(wake.calls().size(), calls) << "no wake-up is kept while turned off";

    scheduler->setWakeTimer(&wake); // turned on again: the armed run is woken for at once
    EXPECT_EQ(wakeAt(), 100.0);
    scheduler->shutdown();
    EXPECT_FALSE(wakeAt());
}

TEST_F(WakeTest, RunsTheComputerSleptThroughAreReportedOnceWithHowLate) {
    const qint64 a = add({.startIn = 10});
    const qint64 b = add({.startIn = 20});
    const qint64 onTime = add({.startIn = 1000});
    scheduler->startRunTask();
    advance(5);
    sleep(25); // the computer sleeps from 5 s to 30 s
    ASSERT_EQ(host.lateReports().size(), 1);
    const QList<LateRun> report = host.lateReports().first();
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report.at(0).taskId, a);
    EXPECT_EQ(report.at(0).lateNs, 20 * SECOND_NS);
    EXPECT_EQ(report.at(1).taskId, b);
    EXPECT_EQ(report.at(1).lateNs, 10 * SECOND_NS);
    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_EQ(executor.callsOf(b).size(), 1) << "each late run runs once";

    advance(970);
    EXPECT_EQ(executor.callsOf(onTime).size(), 1);
    EXPECT_EQ(host.lateReports().size(), 1) << "a run on time after the sleep is not late";
}

TEST_F(WakeTest, ARunTheWakeUpServedIsNotLateButOneItFailedIs) {
    struct Case {
        const char *name;
        bool wakeOn;
        QString refusal;
        bool reported;
    };
    const Case cases[] = {
        {"woken", true, {}, false},
        {"wake-ups off", false, {}, true},
        {"wake-up refused", true, QStringLiteral("没有权限"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeWakeTimer timer;
        timer.refuseWith(c.refusal);
        FakeHost reports;
        Scheduler local(clock, executor, reports);
        if (c.wakeOn)
            local.setWakeTimer(&timer);
        const qint64 task = add({.startIn = clock.wallNow() - t0 + 10});
        local.startRunTask(task);
        clock.sleep(13); // woken at the instant, the system took 3 s to resume
        ASSERT_TRUE(local.waitSettled(10s));
        EXPECT_EQ(executor.callsOf(task).size(), 1);
        EXPECT_EQ(reports.lateReports().size(), c.reported ? 1 : 0);
        local.shutdown();
    }
}

TEST_F(WakeTest, AHeavyMomentWithoutASleepIsNotLate) {
    add({.startIn = 10});
    scheduler->startRunTask();
    advance(30); // the timer thread was held up, but the computer never slept
    EXPECT_TRUE(host.lateReports().isEmpty());
}
