#pragma once

#include "platform/windowcontrol.h"

#include <QStringList>

class Processes;

// The windows of a process on X11: the top-level windows whose _NET_WM_PID is one of the
// process's ids, changed through EWMH requests to the window manager (or directly where none
// runs). Each call opens its own connection to $DISPLAY, so runs on several threads never share
// one.
class X11Windows : public WindowControl {
public:
    // nativeLimit: on a Wayland desktop, why the windows that are not X11 windows cannot be
    // reached; empty on an X desktop.
    explicit X11Windows(Processes &processes, const QString &nativeLimit = QString())
        : m_processes(processes), m_nativeLimit(nativeLimit) {}

    QString setState(const ProcessTarget &process, WindowState state) override;
    QString setOpacity(const ProcessTarget &process, int level) override;
    QString place(const ProcessTarget &process, int x, int y, int width, int height) override;

private:
    QStringList pidsOf(const ProcessTarget &process);

    Processes &m_processes;
    QString m_nativeLimit;
};
