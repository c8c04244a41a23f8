#pragma once

#include "platform/hotkey.h"

#include <QStringList>

// A global hotkey hook in memory. Keys listed as taken are refused as another program's;
// press() calls the handler from a thread of its own, as a real hook does.
class FakeHotkey : public GlobalHotkey {
public:
    bool registerHotkey(const QString &hotkey, std::function<void()> onPressed) override;
    void unregisterHotkey() override;
    QString failureText() const override { return m_failure; }
    bool exists() const override { return desktopHasHotkeys; }

    // False when nothing is registered.
    bool press();

    QStringList taken;
    QStringList registrations; // every key asked for, in order
    int unregistrations = 0;
    QString current; // the key registered now, or empty
    // False stands for a desktop without any global hotkey.
    bool desktopHasHotkeys = true;

private:
    std::function<void()> m_onPressed;
    QString m_failure;
};
