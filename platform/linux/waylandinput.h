#pragma once

#include "platform/linux/remotedesktop.h"
#include "platform/linux/waylandsession.h"
#include "platform/linux/xtestinput.h"

#include <memory>

// Keys and the mouse on a Wayland desktop. XTest reaches only the programs of XWayland: keys go
// that way while an X11 window has the focus, since that needs no grant of the user; everything
// else goes through the portal's remote desktop, where the desktop provides one. Where neither
// reaches the target, the call fails and says which limit of the desktop stands in the way.
class WaylandKeyboard : public KeyboardControl {
public:
    WaylandKeyboard(const DisplaySession &session, std::shared_ptr<RemoteDesktop> remote)
        : m_session(session), m_remote(std::move(remote)) {}

    QString pressKeys(const QList<KeyGroup> &groups) override;

private:
    DisplaySession m_session;
    std::shared_ptr<RemoteDesktop> m_remote;
    XTestKeyboard m_xtest;
};

// The pointer the compositor draws moves only through the portal; XTest moves the pointer of
// XWayland alone, which reaches X11 windows only while the compositor's pointer is over one.
class WaylandMouse : public MouseControl {
public:
    WaylandMouse(const DisplaySession &session, std::shared_ptr<RemoteDesktop> remote)
        : m_session(session), m_remote(std::move(remote)) {}

    QString moveCursor(CursorMove mode, int x, int y) override;
    QString click(MouseButton button, int count) override;
    QString turnWheel(int steps) override;

private:
    // Empty when XWayland's pointer is over one of its windows, else why XTest reaches nothing.
    QString xtestLimit() const;

    DisplaySession m_session;
    std::shared_ptr<RemoteDesktop> m_remote;
    XTestMouse m_xtest;
};
