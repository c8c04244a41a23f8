#pragma once

#include <QString>

#include <functional>

// One global keyboard shortcut for the whole desktop.
class GlobalHotkey {
public:
    virtual ~GlobalHotkey() = default;
    // Registers the stored form ("ctrl+alt+d"); onPressed runs on a thread of the
    // implementation's choosing. Replaces an earlier registration. False when it is taken or
    // cannot be understood.
    virtual bool registerHotkey(const QString &hotkey, std::function<void()> onPressed) = 0;
    virtual void unregisterHotkey() = 0;
    // False where the desktop has no global hotkey at all.
    virtual bool exists() const { return true; }
    // Why the last registration failed, as the user reads it; empty after a success.
    virtual QString failureText() const { return {}; }
};
