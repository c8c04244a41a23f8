#pragma once

#include "core/guihost.h"
#include "widgets/clipboard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>

#include <unistd.h>

// The GUI thread of a helper program, reached from the threads that do a run's work.
class HelperHost : public QObject, public GuiHost {
public:
    void requestTimerRefresh() override {}
    bool runOnGui(const std::function<void()> &fn) override {
        if (QThread::currentThread() == thread())
            fn();
        else
            QMetaObject::invokeMethod(this, fn, Qt::BlockingQueuedConnection);
        return true;
    }
    bool setClipboardText(const QString &text) override {
        bool taken = false;
        runOnGui([&] { taken = putClipboardText(text); });
        return taken;
    }
};

// Keeps the helper (the clipboard's owner) alive until its stdin closes; its exit status.
inline int serveUntilStdinCloses(QCoreApplication &app) {
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (::read(0, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return QCoreApplication::exec();
}
