#pragma once

#include "core/messagerequest.h"

#include <QList>
#include <QString>

#include <functional>

class QImage;

// A run that began late because the computer slept through its instant.
struct LateRun {
    qint64 taskId = 0;
    qint64 lateNs = 0; // from its instant to when it was handed to its run
};

// What code on other threads asks of the GUI thread. The application implements every call as a
// queued call onto the GUI thread; callers may be on any thread and never touch widgets
// themselves. Calls that need an answer block their caller until the GUI thread has given it.
class GuiHost {
public:
    virtual ~GuiHost() = default;

    // Redraw the timer panel from a fresh copy of the running list. Returns at once; requests
    // that arrive before the redraw may be merged into one.
    virtual void requestTimerRefresh() = 0;

    // Puts plain text on the system clipboard and waits until the GUI thread has done it; false
    // when the clipboard did not take it. A host without a clipboard refuses.
    virtual bool setClipboardText(const QString &text) {
        (void)text;
        return false;
    }

    // Puts a picture on the system clipboard and waits, as setClipboardText does.
    virtual bool setClipboardImage(const QImage &image) {
        (void)image;
        return false;
    }

    // Shows a message box and blocks until it has closed. A host without a GUI shows nothing
    // and answers 'cancel' with an error text.
    virtual MessageAnswer showMessage(const MessageRequest &request);

    // Runs that began late because the computer slept through their instants, told together
    // after a resume. Returns at once.
    virtual void reportLateRuns(const QList<LateRun> &runs) { (void)runs; }

    // Runs fn on the GUI thread and waits until it has returned; false, without running it, when
    // there is no GUI thread to run it on.
    virtual bool runOnGui(const std::function<void()> &fn) {
        (void)fn;
        return false;
    }
};
