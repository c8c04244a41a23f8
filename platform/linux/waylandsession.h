#pragma once

#include <QByteArray>
#include <QString>

// What the desktop session offers, read once: a live Wayland compositor, an X display (an X
// server of its own or the compositor's XWayland), and the desktop's name for messages.
struct DisplaySession {
    bool wayland = false;
    bool x11 = false;
    QString desktop;
};

// The session variables detection reads.
struct SessionEnvironment {
    QString waylandDisplay; // WAYLAND_DISPLAY: a socket name in runtimeDir, or a path
    QString runtimeDir;     // XDG_RUNTIME_DIR
    QString sessionType;    // XDG_SESSION_TYPE
    QString display;        // DISPLAY
    QString currentDesktop; // XDG_CURRENT_DESKTOP

    static SessionEnvironment fromProcess();
};

// A Wayland session needs a socket someone listens on: a WAYLAND_DISPLAY left behind by a
// compositor that has gone is no session. A session that says it is X11 stays X11 even where a
// nested compositor's socket is live.
DisplaySession detectSession(const SessionEnvironment &env);

// The session of this process, detected on first use.
const DisplaySession &currentSession();

// The Qt platform the program's own windows take in the session; empty leaves Qt's choice.
QByteArray guiBackendFor(const DisplaySession &session);

// Why the windows of native Wayland programs cannot be changed by another program.
QString nativeWindowsLimit(const DisplaySession &session);

// The desktop's name as the user reads it in a reason ("sway", "GNOME"), or a general one.
QString desktopName(const DisplaySession &session);
