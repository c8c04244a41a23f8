#pragma once

#include "platform/linux/portal.h"

#include <QPoint>

#include <mutex>

// A session of the desktop portal's RemoteDesktop interface, through which the compositor itself
// takes keys and pointer events for whatever window they reach. It starts on first use; the
// desktop asks the user once, and the grant is kept with the restore token the portal hands
// back, in tokenFile, so later starts of the program are not asked again. Where the portal also
// has ScreenCast, a monitor stream is selected so that the pointer can be placed absolutely.
class RemoteDesktop {
public:
    RemoteDesktop(const QDBusConnection &bus, const QString &tokenFile, int limitMs = 120000);
    ~RemoteDesktop();
    RemoteDesktop(const RemoteDesktop &) = delete;
    RemoteDesktop &operator=(const RemoteDesktop &) = delete;

    // Whether the desktop provides the interface at all.
    bool available() const;

    // Each returns an empty text once the event is handed over, or the failure.
    QString keysym(quint32 keysym, bool down);
    // button: a Linux input event code (BTN_LEFT …).
    QString button(int button, bool down);
    QString motion(double dx, double dy);
    // Absolute, in the desktop's coordinates; needs the monitor stream.
    QString motionTo(double x, double y);
    // Vertical wheel steps, positive towards the user.
    QString axis(int steps);

private:
    QString start();
    QString notify(const QString &method, const QVariantList &values);

    DesktopPortal m_portal;
    QString m_tokenFile;
    int m_limitMs;
    std::mutex m_mutex;
    QString m_session;
    bool m_haveStream = false;
    quint32 m_stream = 0;
    QPoint m_streamOrigin;
};
