#include "support/privateportal.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <atomic>

namespace {

constexpr int START_LIMIT_MS = 30000;

} // namespace

namespace {

void startThrough(QProcess &p, const QStringList &prefix, const QString &program,
                  const QStringList &args) {
    if (prefix.isEmpty())
        p.start(program, args);
    else
        p.start(prefix.first(), prefix.mid(1) + QStringList{program} + args);
}

} // namespace

PrivatePortal::PrivatePortal(const QStringList &options, const QString &picture,
                             const QStringList &prefix) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_why = QStringLiteral("dbus-daemon is not installed (package dbus)");
        return;
    }
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import dbus, gi")});
    if (!probe.waitForFinished(START_LIMIT_MS) || probe.exitCode() != 0) {
        m_why = QStringLiteral("python3 with dbus and gi is missing (python3-dbus, python3-gi)");
        return;
    }
    startThrough(m_bus, prefix, daemon,
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(START_LIMIT_MS) || !m_bus.waitForReadyRead(START_LIMIT_MS)) {
        m_why = QStringLiteral("dbus-daemon did not start");
        return;
    }
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QDir().mkpath(shotFolder());
    QStringList args{QStringLiteral(VELLORIN_FAKE_PORTAL), QStringLiteral("--log"),
                     m_dir.filePath(QStringLiteral("calls.log")), QStringLiteral("--shots"),
                     shotFolder()};
    if (!picture.isEmpty())
        args << QStringLiteral("--picture") << picture;
    args << options;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(env);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startThrough(m_portal, prefix, QStringLiteral("/usr/bin/python3"), args);
    if (!m_portal.waitForStarted(START_LIMIT_MS) || !m_portal.waitForReadyRead(START_LIMIT_MS) ||
        !m_portal.readLine().startsWith("ready")) {
        m_why = QStringLiteral("the fake portal did not start");
        return;
    }
    static std::atomic<int> next{0};
    m_connection = QStringLiteral("private-portal-%1").arg(++next);
}

PrivatePortal::~PrivatePortal() {
    if (!m_connection.isEmpty())
        QDBusConnection::disconnectFromBus(m_connection);
    for (QProcess *p : {&m_portal, &m_bus}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->closeWriteChannel();
        p->terminate();
        if (!p->waitForFinished(START_LIMIT_MS))
            p->kill();
        p->waitForFinished(START_LIMIT_MS);
    }
}

QDBusConnection PrivatePortal::bus() const {
    return QDBusConnection::connectToBus(m_address, m_connection);
}

QString PrivatePortal::shotFolder() const {
    return m_dir.filePath(QStringLiteral("shots"));
}

QList<QJsonObject> PrivatePortal::calls(const QStringList &names) const {
    QList<QJsonObject> out;
    QFile f(m_dir.filePath(QStringLiteral("calls.log")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QJsonObject call = QJsonDocument::fromJson(line).object();
        if (!call.isEmpty() &&
            (names.isEmpty() || names.contains(call.value(QStringLiteral("method")).toString())))
            out.append(call);
    }
    return out;
}
