#pragma once

#include "core/taskrecord.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakebundle.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "kindtestsupport.h"
#include "platform/services.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QList>
#include <QStringList>

#include <chrono>
#include <memory>

// Runs a stored task now through a scheduler of its own and waits for it, serving the event
// loop meanwhile (the clipboard is set on the GUI thread).
inline void runTaskNow(const Clock &clock, const Services &services, GuiHost &host, qint64 id) {
    using namespace std::chrono_literals;
    Dispatcher dispatcher(services);
    Scheduler scheduler(clock, dispatcher, host);
    ASSERT_EQ(scheduler.startRunTask(id, true).count, 1);
    ASSERT_TRUE(waitFor([&] { return scheduler.waitSettled(5ms); }, 20000));
}

// The run-log statuses of one task, oldest first.
inline QList<int> runStatuses(qint64 id) {
    QList<int> out;
    for (const LogRow &r : runLogs())
        if (r.taskId == id)
            out.append(r.status);
    return out;
}

// Kind tasks run by the scheduler and the dispatcher on a manual clock. A test puts its sides
// into services and calls startRuns().
class KindRunTest : public HomeTest {
protected:
    ManualClock clock;
    FakeHost host;
    // Every concern set; a test points the ones it watches at its own sides.
    FakeServices fakes;
    Services services = fakes.services();
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<Scheduler> scheduler;

    // Nothing may run once the side of a test is gone.
    void TearDown() override {
        if (scheduler)
            scheduler->shutdown();
    }

    // A dispatcher and a scheduler over services as they are now, with this clock and host.
    void startRuns() {
        if (scheduler)
            scheduler->shutdown();
        services.clock = &clock;
        services.host = &host;
        dispatcher = std::make_unique<Dispatcher>(services);
        scheduler = std::make_unique<Scheduler>(clock, *dispatcher, host);
    }

    // A stored task with the five kind values (command, parameter1, parameter2, parameter3,
    // object), due startIn seconds from now.
    qint64 addTask(int kind, double startIn, const QStringList &kindValues, qint64 parent = 0) {
        TaskValues values = basicValues(kind, clock.wallNow() + startIn);
        values[TV_PARENT] = parent;
        for (const QString &v : kindValues)
            values.append(v);
        while (values.size() < TV_COUNT)
            values.append(QString());
        qint64 id = 0;
        EXPECT_TRUE(createTask(values, &id));
        return id;
    }

    void runFor(double seconds) {
        clock.advance(seconds);
        ASSERT_TRUE(scheduler->waitSettled(std::chrono::seconds(30))) << "runs did not settle";
    }

    QList<int> logStatuses() const {
        QList<int> out;
        for (const LogRow &r : runLogs())
            out.append(r.status);
        return out;
    }
};
