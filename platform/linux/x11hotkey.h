#pragma once

#include "platform/hotkey.h"

#include <QByteArray>

#include <memory>

// The global hotkey of an X11 desktop: a passive grab of the key on the root window, once for
// every state of Caps Lock and Num Lock, on an X connection of its own. A thread of its own
// reads the key events and hands each press to the thread that created this object, which runs
// an event loop (the GUI thread); held keys that repeat are not presses.
class X11Hotkey : public GlobalHotkey {
public:
    // An empty display name means $DISPLAY. Nothing connects before the first registration.
    explicit X11Hotkey(const QByteArray &displayName = QByteArray());
    ~X11Hotkey() override;
    X11Hotkey(const X11Hotkey &) = delete;
    X11Hotkey &operator=(const X11Hotkey &) = delete;

    // A key that another client has grabbed already is reported as taken.
    bool registerHotkey(const QString &hotkey, std::function<void()> onPressed) override;
    void unregisterHotkey() override;
    QString failureText() const override;

private:
    struct State;
    std::unique_ptr<State> d;
};
