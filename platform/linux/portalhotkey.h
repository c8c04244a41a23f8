#pragma once

#include "platform/hotkey.h"
#include "platform/linux/portal.h"

#include <memory>

// The global hotkey of a Wayland desktop, where no program may grab keys: the desktop portal's
// GlobalShortcuts binds it (the desktop may ask the user, and may bind another key the user
// chose), and its Activated signal is a press. Where the desktop has no such portal, there is
// no global hotkey at all.
class PortalHotkey : public GlobalHotkey {
public:
    explicit PortalHotkey(const QDBusConnection &bus, int limitMs = 120000);
    ~PortalHotkey() override;
    PortalHotkey(const PortalHotkey &) = delete;
    PortalHotkey &operator=(const PortalHotkey &) = delete;

    bool registerHotkey(const QString &hotkey, std::function<void()> onPressed) override;
    void unregisterHotkey() override;
    bool exists() const override { return m_exists; }
    QString failureText() const override { return m_failure; }

    // The trigger the portal is offered for a stored hotkey ("CTRL+ALT+d"), empty for one that
    // cannot be understood.
    static QString triggerFor(const QString &hotkey);

private:
    DesktopPortal m_portal;
    int m_limitMs;
    bool m_exists;
    QString m_failure;
    QString m_session;
    std::unique_ptr<class ShortcutListener> m_listener;
};
