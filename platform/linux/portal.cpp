#include "platform/linux/portal.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString REQUEST = QStringLiteral("org.freedesktop.portal.Request");

QString callFailure(const QDBusMessage &reply) {
    return QStringLiteral("无法调用桌面门户：%1").arg(reply.errorMessage());
}

} // namespace

// Takes the Response signal of one Request object.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    bool answered = false;
    uint code = 0;
    QVariantMap results;
    QEventLoop loop;

public slots:
    void onResponse(uint response, const QVariantMap &values) {
        answered = true;
        code = response;
        results = values;
        loop.quit();
    }
};

uint DesktopPortal::version(const QString &interface) const {
    QDBusMessage get = QDBusMessage::createMethodCall(
        SERVICE, PATH, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    const QDBusReply<QDBusVariant> reply = m_bus.call(get, QDBus::Block, 10000);
    if (!reply.isValid())
        return 0;
    return reply.value().variant().toUInt();
}

QString DesktopPortal::newToken() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("vellorin%1").arg(++next);
}

QString DesktopPortal::objectPath(const char *kind, const QString &token) const {
    QString sender = m_bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3/%4").arg(PATH, QLatin1String(kind), sender, token);
}

QString DesktopPortal::sessionPath(const QString &token) const {
    return objectPath("session", token);
}

PortalAnswer DesktopPortal::request(const QString &interface, const QString &method,
                                    QVariantList args, int limitMs) const {
    if (!m_bus.isConnected())
        return {QStringLiteral("无法连接到 D-Bus 会话总线"), {}};
    const QString token = newToken();
    QVariantMap options = args.isEmpty() ? QVariantMap() : args.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    args.append(options);

    PortalResponse response;
    // Subscribed before the call: the answer may come before the call's own reply.
    QString handle = objectPath("request", token);
    const auto listen = [&](const QString &path) {
        return m_bus.connect(SERVICE, path, REQUEST, QStringLiteral("Response"), &response,
                             SLOT(onResponse(uint, QVariantMap)));
    };
    listen(handle);
    QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, PATH, interface, method);
    message.setArguments(args);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, 30000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        m_bus.disconnect(SERVICE, handle, REQUEST, QStringLiteral("Response"), &response,
                         SLOT(onResponse(uint, QVariantMap)));
        return {callFailure(reply), {}};
    }
    // Portals older than handle tokens answer on a path of their own choosing.
    const QString given = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!given.isEmpty() && given != handle) {
        m_bus.disconnect(SERVICE, handle, REQUEST, QStringLiteral("Response"), &response,
                         SLOT(onResponse(uint, QVariantMap)));
        handle = given;
        listen(handle);
    }
    if (!response.answered) {
        QTimer::singleShot(limitMs, &response.loop, &QEventLoop::quit);
        response.loop.exec();
    }
    m_bus.disconnect(SERVICE, handle, REQUEST, QStringLiteral("Response"), &response,
                     SLOT(onResponse(uint, QVariantMap)));
    if (!response.answered) {
        // Nobody will answer now: the dialog, if any, goes with the request.
        m_bus.call(
            QDBusMessage::createMethodCall(SERVICE, handle, REQUEST, QStringLiteral("Close")),
            QDBus::NoBlock);
        return {QStringLiteral("桌面门户在 %1 秒内没有答复").arg(limitMs / 1000), {}};
    }
    switch (response.code) {
    case 0:
        return {QString(), response.results};
    case 1:
        return {QStringLiteral("用户在桌面的询问中取消了请求"), response.results};
    default:
        return {QStringLiteral("桌面拒绝了请求"), response.results};
    }
}

QString DesktopPortal::call(const QString &interface, const QString &method,
                            const QVariantList &args, const QString &path) const {
    QDBusMessage message =
        QDBusMessage::createMethodCall(SERVICE, path.isEmpty() ? PATH : path, interface, method);
    message.setArguments(args);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage ? QString() : callFailure(reply);
}

#include "portal.moc"
