#pragma once

#include "core/guihost.h"
#include "kinds/message/messagehost.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The GUI side of the runs: what a run asks of the GUI is queued onto the thread this object
// lives on (the GUI thread). It exists before the main window and outlives it, so a run that
// ends after the window has closed finds nothing to redraw instead of a dead window.
class AppHost : public QObject, public GuiHost {
public:
    explicit AppHost(QObject *parent = nullptr);

    // Any thread. Requests that arrive before the redraw are merged into one.
    void requestTimerRefresh() override;

    // Where refreshes go; they stop when the receiver is destroyed. GUI thread.
    void setTimerRefresh(QObject *receiver, std::function<void()> refresh);

    // Any thread; told on the GUI thread to the receiver set below, or to the diagnostic log.
    void reportLateRuns(const QList<LateRun> &runs) override;
    // GUI thread. Where late runs are told; they stop when the receiver is destroyed.
    void setLateRunsReport(QObject *receiver, std::function<void(const QList<LateRun> &)> report);

    // Any thread; waits for the GUI thread, which owns the clipboard.
    bool setClipboardText(const QString &text) override;
    bool setClipboardImage(const QImage &image) override;

    // Any thread; the box is built on the GUI thread and the caller waits for its answer.
    MessageAnswer showMessage(const MessageRequest &request) override;
    // The window that owns the message boxes; boxes opened after it is gone have no owner.
    void setMessageOwner(QWidget *owner) { m_messages.setOwner(owner); }

    // Runs fn on the GUI thread and blocks the calling thread until it has returned. False,
    // without running it, once the program is quitting: a run never waits for a GUI that is gone.
    bool runOnGui(const std::function<void()> &fn) override;

    // At quit: answers every box still open and lets go of the runs waiting for the GUI, so
    // that they can finish.
    void answerOpenBoxes();

private:
    void deliverRefresh();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_quitting = false;
    std::atomic<bool> m_refreshPending{false};
    QPointer<QObject> m_receiver;
    std::function<void()> m_refresh;
    QPointer<QObject> m_lateReceiver;
    std::function<void(const QList<LateRun> &)> m_lateReport;
    MessageHost m_messages;
};
