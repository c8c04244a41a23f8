#pragma once

#include "platform/inputcontrol.h"

// The keyboard and the mouse of an X11 display, driven in process through the XTEST
// extension. Every call opens its own connection, so run threads never share one, and returns
// once the server has taken the events: a chained task starts after them.
class XTestKeyboard : public KeyboardControl {
public:
    // display: ":N", or empty for $DISPLAY.
    explicit XTestKeyboard(const QString &display = QString()) : m_display(display) {}

    QString pressKeys(const QList<KeyGroup> &groups) override;

private:
    QString m_display;
};

class XTestMouse : public MouseControl {
public:
    explicit XTestMouse(const QString &display = QString()) : m_display(display) {}

    // InWindow counts from the top-left corner of the active window (its frame, when a window
    // manager draws one): _NET_ACTIVE_WINDOW, else the window with the input focus.
    QString moveCursor(CursorMove mode, int x, int y) override;
    QString click(MouseButton button, int count) override;
    QString turnWheel(int steps) override;

private:
    QString m_display;
};
