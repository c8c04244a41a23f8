#pragma once

#include "core/guihost.h"
#include "kinds/message/messagehost.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTest>

#include <atomic>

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
