// The real alarm timer kept by the scheduler for its earliest armed run.
#include "core/taskstore.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "platform/linux/linuxwaketimer.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>

namespace {

class AlarmWakeTest : public HomeTest {};

qint64 add(double startIn, double t0) {
    const QVariantList values = {"任务", 0,  13, "描述", t0 + startIn, 0,    1,    0,  "",
                                 "",     "", 1,  "c",    "p1",         "p2", "p3", "o"};
    qint64 id = 0;
    EXPECT_TRUE(createTask(values, &id));
    return id;
}

} // namespace

TEST_F(AlarmWakeTest, TheAlarmTimerIsArmedForTheEarliestRun) {
    LinuxWakeTimer alarm;
    if (const QString why = alarm.unavailableReason(); !why.isEmpty())
        GTEST_SKIP() << "no alarm timer here (run as root on a system with a wake clock): "
                     << why.toStdString();
    // The manual clock is moved an hour beyond this machine's uptime, so its deadlines lie ahead
    // on the real boot-time clock too.
    ManualClock clock;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const qint64 bootNs = qint64(boot.tv_sec) * 1000000000 + boot.tv_nsec;
    clock.advanceNs(std::max<qint64>(0, bootNs - clock.elapsedNs()) + 3600LL * 1000000000);
    FakeExecutor executor{&clock};
    FakeHost host;
    Scheduler scheduler(clock, executor, host);
    scheduler.setWakeTimer(&alarm);
    add(600, clock.wallNow());
    add(300, clock.wallNow());
    scheduler.startRunTask();
    qint64 earliest = 0;
    for (const RunningEntry &e : scheduler.snapshot())
        earliest = earliest == 0 ? e.deadlineNs : std::min(earliest, e.deadlineNs);
    const std::optional<qint64> armed = alarm.armedDeadlineNs();
    ASSERT_TRUE(armed.has_value());
    EXPECT_NEAR(double(*armed), double(earliest), 50e6);
    scheduler.shutdown();
    EXPECT_FALSE(alarm.armedDeadlineNs().has_value()) << "cleared when the program ends";
}
