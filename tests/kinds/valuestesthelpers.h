#pragma once

#include "core/guihost.h"
#include "support/waitfor.h"
#include "widgets/clipboard.h"

#include <QCoreApplication>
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

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
