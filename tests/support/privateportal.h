#pragma once

#include <QDBusConnection>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A private D-Bus session bus and the fake desktop portal on it (tests/helpers/fakeportal.py),
// which answers as told and records every call. started() is false, with why() set, where
// dbus-daemon or python3's D-Bus modules are missing.
class PrivatePortal {
public:
    // Options of the fake: "--refuse", "Screenshot=2", "--without", "RemoteDesktop", "--press".
    // prefix, when given, starts the bus and the fake through it (a user namespace of a desktop's
    // own, whose programs then reach the bus as the same user).
    explicit PrivatePortal(const QStringList &options = {}, const QString &picture = QString(),
                           const QStringList &prefix = {});
    ~PrivatePortal();
    PrivatePortal(const PrivatePortal &) = delete;
    PrivatePortal &operator=(const PrivatePortal &) = delete;

    bool started() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }
    QString address() const { return m_address; }
    QDBusConnection bus() const;
    // The folder the fake leaves its screenshot files in.
    QString shotFolder() const;
    QString folder() const { return m_dir.path(); }

    // The calls recorded so far, each {"method": …, "args": […]}; only those whose method is
    // one of the names when names is not empty.
    QList<QJsonObject> calls(const QStringList &names = {}) const;

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_portal;
    QString m_address;
    QString m_connection;
    QString m_why;
};
