#include "platform/linux/remotedesktop.h"

#include "core/diag.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSaveFile>

namespace {

const QString REMOTE = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString CAST = QStringLiteral("org.freedesktop.portal.ScreenCast");
constexpr uint KEYBOARD_AND_POINTER = 1 | 2;
constexpr uint MONITOR = 1;
// Kept until the user revokes it.
constexpr uint PERSIST_UNTIL_REVOKED = 2;

QString readToken(const QString &path) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

void writeToken(const QString &path, const QString &token) {
    if (path.isEmpty() || token.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(token.toUtf8());
    if (!f.commit())
        diag::write(QStringLiteral("remote desktop grant not kept in %1").arg(path));
}

// The first stream of Start's results: its node and where it lies on the desktop.
bool firstStream(const QVariant &streams, quint32 *node, QPoint *origin) {
    if (!streams.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument arg = streams.value<QDBusArgument>();
    bool found = false;
    arg.beginArray();
    while (!arg.atEnd()) {
        quint32 id = 0;
        QVariantMap props;
        arg.beginStructure();
        arg >> id >> props;
        arg.endStructure();
        if (!found) {
            found = true;
            *node = id;
            const QVariant position = props.value(QStringLiteral("position"));
            if (position.canConvert<QDBusArgument>()) {
                const QDBusArgument p = position.value<QDBusArgument>();
                int x = 0, y = 0;
                p.beginStructure();
                p >> x >> y;
                p.endStructure();
                *origin = QPoint(x, y);
            }
        }
    }
    arg.endArray();
    return found;
}

} // namespace

RemoteDesktop::RemoteDesktop(const QDBusConnection &bus, const QString &tokenFile, int limitMs)
    : m_portal(bus), m_tokenFile(tokenFile), m_limitMs(limitMs) {}

RemoteDesktop::~RemoteDesktop() {
    if (!m_session.isEmpty())
        m_portal.call(QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"), {},
                      m_session);
}

bool RemoteDesktop::available() const {
    return m_portal.version(REMOTE) > 0;
}

QString RemoteDesktop::start() {
    const QString sessionToken = DesktopPortal::newToken();
    PortalAnswer a = m_portal.request(
        REMOTE, QStringLiteral("CreateSession"),
        {QVariantMap{{QStringLiteral("session_handle_token"), sessionToken}}}, m_limitMs);
    if (!a.ok())
        return a.failure;
    QString session = a.results.value(QStringLiteral("session_handle")).toString();
    if (session.isEmpty())
        session = m_portal.sessionPath(sessionToken);
    const QDBusObjectPath handle(session);

    QVariantMap devices{{QStringLiteral("types"), KEYBOARD_AND_POINTER},
                        {QStringLiteral("persist_mode"), PERSIST_UNTIL_REVOKED}};
    if (const QString token = readToken(m_tokenFile); !token.isEmpty())
        devices.insert(QStringLiteral("restore_token"), token);
    a = m_portal.request(REMOTE, QStringLiteral("SelectDevices"),
                         {QVariant::fromValue(handle), devices}, m_limitMs);
    if (!a.ok())
        return a.failure;
    if (m_portal.version(CAST) > 0) {
        a = m_portal.request(
            CAST, QStringLiteral("SelectSources"),
            {QVariant::fromValue(handle),
             QVariantMap{{QStringLiteral("types"), MONITOR}, {QStringLiteral("multiple"), false}}},
            m_limitMs);
        if (!a.ok())
            return a.failure;
    }
    a = m_portal.request(REMOTE, QStringLiteral("Start"),
                         {QVariant::fromValue(handle), QString(), QVariantMap()}, m_limitMs);
    if (!a.ok())
        return a.failure;
    writeToken(m_tokenFile, a.results.value(QStringLiteral("restore_token")).toString());
    m_haveStream =
        firstStream(a.results.value(QStringLiteral("streams")), &m_stream, &m_streamOrigin);
    m_session = session;
    return QString();
}

QString RemoteDesktop::notify(const QString &method, const QVariantList &values) {
    std::lock_guard lock(m_mutex);
    if (m_session.isEmpty())
        if (const QString failed = start(); !failed.isEmpty())
            return QStringLiteral("桌面未准许远程控制：%1").arg(failed);
    QVariantList args{QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap()};
    args.append(values);
    QString failed = m_portal.call(REMOTE, method, args);
    if (!failed.isEmpty()) {
        // The desktop may have ended the session (the user revoked it): once more, anew.
        m_session.clear();
        if (start().isEmpty()) {
            args[0] = QVariant::fromValue(QDBusObjectPath(m_session));
            failed = m_portal.call(REMOTE, method, args);
        }
    }
    return failed;
}

QString RemoteDesktop::keysym(quint32 keysym, bool down) {
    return notify(QStringLiteral("NotifyKeyboardKeysym"),
                  {static_cast<int>(keysym), static_cast<uint>(down ? 1 : 0)});
}

QString RemoteDesktop::button(int button, bool down) {
    return notify(QStringLiteral("NotifyPointerButton"), {button, static_cast<uint>(down ? 1 : 0)});
}

QString RemoteDesktop::motion(double dx, double dy) {
    return notify(QStringLiteral("NotifyPointerMotion"), {dx, dy});
}

QString RemoteDesktop::motionTo(double x, double y) {
    QVariantList values;
    {
        std::lock_guard lock(m_mutex);
        if (m_session.isEmpty())
            if (const QString failed = start(); !failed.isEmpty())
                return QStringLiteral("桌面未准许远程控制：%1").arg(failed);
        if (!m_haveStream)
            return QStringLiteral("桌面门户没有提供屏幕流（ScreenCast），无法把光标移到指定位置");
        values = {QVariant(m_stream), QVariant(x - m_streamOrigin.x()),
                  QVariant(y - m_streamOrigin.y())};
    }
    return notify(QStringLiteral("NotifyPointerMotionAbsolute"), values);
}

QString RemoteDesktop::axis(int steps) {
    return notify(QStringLiteral("NotifyPointerAxisDiscrete"), {static_cast<uint>(0), steps});
}
