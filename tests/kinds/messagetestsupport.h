#pragma once

#include "core/guihost.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/manualclock.h"
#include "fakes/manualdeferrer.h"
#include "kinds/message/messagebox.h"
#include "kinds/message/messagehost.h"
#include "platform/services.h"
#include "support/temphome.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

// Lets the event loop run until the condition holds; fails the test when it never does.
#define WAIT_FOR(cond)                                                                             \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 20000)) << "never came true: " #cond

// The GUI host of the message tests: boxes through the real GUI-side code, timer refreshes
// queued onto the GUI thread and counted there, so a count that grows shows that the GUI
// thread kept running.
class GuiMessageHost : public GuiHost {
public:
    void requestTimerRefresh() override {
        QMetaObject::invokeMethod(
            &boxes, [this] { ++m_refreshed; }, Qt::QueuedConnection);
    }
    MessageAnswer showMessage(const MessageRequest &request) override {
        ++m_asked;
        return boxes.showMessage(request);
    }

    // Refreshes the GUI thread has carried out.
    int refreshed() const { return m_refreshed; }
    int asked() const { return m_asked; }

    MessageHost boxes;

private:
    std::atomic<int> m_refreshed{0};
    std::atomic<int> m_asked{0};
};

// Message tasks run by the scheduler on a manual clock through the real dispatcher, their boxes
// shown on the GUI thread and answered through Qt Test.
class MessageRunFixture : public HomeTest {
protected:
    // When the main tasks of a test are due.
    static constexpr double START_IN = 10;

    ManualClock clock;
    GuiMessageHost host;
    ManualDeferrer timers;
    Services services;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<Scheduler> scheduler;

    MessageRunFixture() {
        services.clock = &clock;
        services.host = &host;
        dispatcher = std::make_unique<Dispatcher>(services);
        scheduler = std::make_unique<Scheduler>(clock, *dispatcher, host);
    }
    ~MessageRunFixture() override {
        // A box left open must not keep its run, and so the scheduler, waiting.
        host.boxes.shutdown();
        scheduler->shutdown();
    }

    QList<qint64> armedIds() const {
        QList<qint64> ids;
        for (const RunningEntry &e : scheduler->snapshot())
            ids.append(e.taskId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Arms every main task and lets the clock reach the first one's box.
    messageBox *runToBox() {
        EXPECT_GT(scheduler->startRunTask().count, 0);
        clock.advance(START_IN);
        if (!QTest::qWaitFor([&] { return host.boxes.openBoxes().size() == 1; }, 20000)) {
            ADD_FAILURE() << "no box opened";
            return nullptr;
        }
        return host.boxes.openBoxes().first();
    }
    void settle() {
        using namespace std::chrono_literals;
        ASSERT_TRUE(scheduler->waitSettled(20s)) << "the run did not end";
    }
};
