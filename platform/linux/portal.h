#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What a portal request came to: failure is empty when the desktop answered with success, else
// why not, as the user reads it.
struct PortalAnswer {
    QString failure;
    QVariantMap results;
    bool ok() const { return failure.isEmpty(); }
};

// The freedesktop desktop portal (org.freedesktop.portal.Desktop) on a session bus. Its calls
// may be made from any thread: a call that answers through a Request object waits for the
// answer in an event loop of the calling thread.
class DesktopPortal {
public:
    explicit DesktopPortal(const QDBusConnection &bus) : m_bus(bus) {}

    // The version of a portal interface ("org.freedesktop.portal.Screenshot"), 0 when the
    // desktop does not provide it.
    uint version(const QString &interface) const;

    // Calls a method that answers through a Request object and waits at most limitMs for the
    // answer. The last of args is the options map; a handle_token is added to it.
    PortalAnswer request(const QString &interface, const QString &method, QVariantList args,
                         int limitMs) const;

    // Calls a method that answers at once, on the portal's object or the one at path; empty
    // text or the failure.
    QString call(const QString &interface, const QString &method, const QVariantList &args,
                 const QString &path = QString()) const;

    // A token for handle_token or session_handle_token, unique in this process.
    static QString newToken();
    // The object path the portal gives a session made with the token.
    QString sessionPath(const QString &token) const;

    QDBusConnection bus() const { return m_bus; }

private:
    QString objectPath(const char *kind, const QString &token) const;

    // Connections are shared handles; connecting a signal is no change of this object.
    mutable QDBusConnection m_bus;
};
