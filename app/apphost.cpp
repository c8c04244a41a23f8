#include "app/apphost.h"

#include "core/diag.h"
#include "widgets/clipboard.h"
#include "widgets/questionbox.h"

#include <QMetaObject>
#include <QThread>

AppHost::AppHost(QObject *parent) : QObject(parent) {}

void AppHost::requestTimerRefresh() {
    if (m_refreshPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { deliverRefresh(); }, Qt::QueuedConnection);
}

void AppHost::setTimerRefresh(QObject *receiver, std::function<void()> refresh) {
    m_receiver = receiver;
    m_refresh = std::move(refresh);
}

void AppHost::deliverRefresh() {
    // Cleared first: a request made during the redraw gets a redraw of its own.
    m_refreshPending = false;
    if (m_receiver && m_refresh)
        m_refresh();
}

void AppHost::reportLateRuns(const QList<LateRun> &runs) {
    QMetaObject::invokeMethod(
        this,
        [this, runs] {
            if (m_lateReceiver && m_lateReport) {
                m_lateReport(runs);
                return;
            }
            for (const LateRun &run : runs)
                diag::write(QStringLiteral("task %1 ran %2 ms late: the computer slept")
                                .arg(run.taskId)
                                .arg(run.lateNs / 1000000));
        },
        Qt::QueuedConnection);
}

void AppHost::setLateRunsReport(QObject *receiver,
                                std::function<void(const QList<LateRun> &)> report) {
    m_lateReceiver = receiver;
    m_lateReport = std::move(report);
}

bool AppHost::runOnGui(const std::function<void()> &fn) {
    if (QThread::currentThread() == thread()) {
        fn();
        return true;
    }
    enum Stage { Pending, Running, Done, Dropped };
    auto stage = std::make_shared<Stage>(Pending);
    {
        std::lock_guard lock(m_mutex);
        if (m_quitting)
            return false;
    }
    QMetaObject::invokeMethod(
        this,
        [this, fn, stage] {
            {
                std::lock_guard lock(m_mutex);
                if (*stage == Dropped)
                    return;
                *stage = Running;
            }
            fn();
            std::lock_guard lock(m_mutex);
            *stage = Done;
            m_changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    // A call that has started is waited for: it may use the caller's data.
    m_changed.wait(lock,
                   [this, &stage] { return *stage == Done || (m_quitting && *stage == Pending); });
    if (*stage == Done)
        return true;
    *stage = Dropped;
    return false;
}

bool AppHost::setClipboardText(const QString &text) {
    bool taken = false;
    return runOnGui([&] { taken = putClipboardText(text); }) && taken;
}

bool AppHost::setClipboardImage(const QImage &image) {
    bool taken = false;
    return runOnGui([&] { taken = putClipboardImage(image); }) && taken;
}

void AppHost::answerOpenBoxes() {
    {
        std::lock_guard lock(m_mutex);
        m_quitting = true;
    }
    m_changed.notify_all();
    questionbox::closeAll();
    m_messages.shutdown();
}

MessageAnswer AppHost::showMessage(const MessageRequest &request) {
    return m_messages.showMessage(request);
}
