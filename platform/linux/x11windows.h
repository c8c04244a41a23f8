#pragma once

#include "platform/windowcontrol.h"

#include <QStringList>
#include <QtGlobal>

class Processes;

// A place and size as they may go out to the server: positions within the protocol's 16 bits,
// sizes from 1 up to the editor's largest, 5999 (a size of millions would reach the window's
// own drawing and end the program that owns it).
struct X11Place {
    int x, y, width, height;
    bool operator==(const X11Place &) const = default;
};
X11Place x11Place(qint64 x, qint64 y, qint64 width, qint64 height);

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
