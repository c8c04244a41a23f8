#pragma once

#include "platform/linux/portal.h"
#include "platform/linux/waylandsession.h"
#include "platform/screengrabber.h"

// Screenshots of a Wayland desktop, which lets no program read the screen itself: the desktop
// portal's Screenshot call takes the whole desktop without asking (once the user has allowed it)
// and hands back a file, which is cut to the region and then removed. The portal names no
// window, so a shot of the active window is refused with that reason.
class PortalScreenGrabber : public ScreenGrabber {
public:
    PortalScreenGrabber(const QDBusConnection &bus, const DisplaySession &session,
                        int limitMs = 120000)
        : m_portal(bus), m_session(session), m_limitMs(limitMs) {}

    QString shoot(const ShotRequest &request, GuiHost *host) override;

private:
    DesktopPortal m_portal;
    DisplaySession m_session;
    int m_limitMs;
};
