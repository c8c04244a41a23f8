#include "platform/linux/portalhotkey.h"

#include "platform/hotkeycombo.h"
#include "platform/linux/x11keysyms.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

#include <X11/Xlib.h>

namespace {

const QString SHORTCUTS = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString SHORTCUT_ID = QStringLiteral("show-hide");

} // namespace

// One entry of BindShortcuts' list: its id and its properties, (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument &operator<<(QDBusArgument &arg, const PortalShortcut &s) {
    arg.beginStructure();
    arg << s.id << s.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, PortalShortcut &s) {
    arg.beginStructure();
    arg >> s.id >> s.properties;
    arg.endStructure();
    return arg;
}

// Takes the portal's Activated signal for the bound shortcut.
class ShortcutListener : public QObject {
    Q_OBJECT
public:
    QString session;
    std::function<void()> onPressed;

public slots:
    void onActivated(const QDBusObjectPath &from, const QString &id, qulonglong,
                     const QVariantMap &) {
        if (from.path() == session && id == SHORTCUT_ID && onPressed)
            onPressed();
    }
};

PortalHotkey::PortalHotkey(const QDBusConnection &bus, int limitMs)
    : m_portal(bus), m_limitMs(limitMs), m_exists(m_portal.version(SHORTCUTS) > 0) {}

PortalHotkey::~PortalHotkey() {
    unregisterHotkey();
}

QString PortalHotkey::triggerFor(const QString &hotkey) {
    const std::optional<HotkeyCombo> combo = parseHotkey(hotkey);
    if (!combo)
        return QString();
    const char *name = XKeysymToString(x11KeysymFor(combo->key));
    if (!name)
        return QString();
    QStringList parts;
    if (combo->ctrl)
        parts << QStringLiteral("CTRL");
    if (combo->alt)
        parts << QStringLiteral("ALT");
    if (combo->shift)
        parts << QStringLiteral("SHIFT");
    parts << QString::fromLatin1(name);
    return parts.join(QLatin1Char('+'));
}

bool PortalHotkey::registerHotkey(const QString &hotkey, std::function<void()> onPressed) {
    unregisterHotkey();
    m_failure.clear();
    const QString trigger = triggerFor(hotkey);
    if (trigger.isEmpty()) {
        m_failure = hotkeyNotUnderstoodText(hotkey);
        return false;
    }
    if (!m_exists) {
        m_failure =
            QStringLiteral("桌面没有提供全局快捷键门户（org.freedesktop.portal.GlobalShortcuts）");
        return false;
    }
    const QString token = DesktopPortal::newToken();
    PortalAnswer a =
        m_portal.request(SHORTCUTS, QStringLiteral("CreateSession"),
                         {QVariantMap{{QStringLiteral("session_handle_token"), token}}}, m_limitMs);
    if (!a.ok()) {
        m_failure = a.failure;
        return false;
    }
    QString session = a.results.value(QStringLiteral("session_handle")).toString();
    if (session.isEmpty())
        session = m_portal.sessionPath(token);
    m_session = session;
    m_listener = std::make_unique<ShortcutListener>();
    m_listener->session = session;
    m_listener->onPressed = std::move(onPressed);
    m_portal.bus().connect(QStringLiteral("org.freedesktop.portal.Desktop"),
                           QStringLiteral("/org/freedesktop/portal/desktop"), SHORTCUTS,
                           QStringLiteral("Activated"), m_listener.get(),
                           SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    const QList<PortalShortcut> shortcuts{
        {SHORTCUT_ID,
         {{QStringLiteral("description"), QStringLiteral("显示或隐藏 Vellorin 主窗口")},
          {QStringLiteral("preferred_trigger"), trigger}}}};
    a = m_portal.request(SHORTCUTS, QStringLiteral("BindShortcuts"),
                         {QVariant::fromValue(QDBusObjectPath(session)),
                          QVariant::fromValue(shortcuts), QString(), QVariantMap()},
                         m_limitMs);
    if (!a.ok()) {
        m_failure = a.failure;
        unregisterHotkey();
        return false;
    }
    return true;
}

void PortalHotkey::unregisterHotkey() {
    if (m_listener)
        m_portal.bus().disconnect(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"), SHORTCUTS,
            QStringLiteral("Activated"), m_listener.get(),
            SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    m_listener.reset();
    if (!m_session.isEmpty())
        m_portal.call(QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"), {},
                      m_session);
    m_session.clear();
}

#include "portalhotkey.moc"
