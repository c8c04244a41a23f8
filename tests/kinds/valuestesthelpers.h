#pragma once

#include "core/guihost.h"
#include "kinds/values/valuesclipboard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTest>

#include <functional>

// A GUI host whose clipboard is the real one of this test program: calls from other threads are
// queued onto the thread that made the host and wait for it, as the application's host does.
class ClipboardHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
    bool setClipboardText(const QString &text) override {
        if (QThread::currentThread() == m_gui.thread())
            return putClipboardText(text);
        bool taken = false;
        QMetaObject::invokeMethod(
            &m_gui, [&] { taken = putClipboardText(text); }, Qt::BlockingQueuedConnection);
        return taken;
    }

private:
    QObject m_gui;
};

// A host whose clipboard refuses every text.
class RefusingHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
    bool setClipboardText(const QString &) override { return false; }
};

// Keeps the event loop going until cond holds or ms have passed: for effects of child processes,
// which come when they come.
inline bool waitUntil(const std::function<bool()> &cond, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
