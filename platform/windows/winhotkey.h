#pragma once

#include "platform/hotkey.h"

#include <QAbstractNativeEventFilter>

// The global hotkey on Windows: RegisterHotKey on the thread that registers (the GUI thread),
// whose message loop delivers WM_HOTKEY; presses are handled on that thread.
class WinHotkey : public GlobalHotkey, public QAbstractNativeEventFilter {
public:
    WinHotkey();
    ~WinHotkey() override;
    WinHotkey(const WinHotkey &) = delete;
    WinHotkey &operator=(const WinHotkey &) = delete;

    bool registerHotkey(const QString &hotkey, std::function<void()> onPressed) override;
    void unregisterHotkey() override;
    QString failureText() const override { return m_failure; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool m_registered = false;
    bool m_filterInstalled = false;
    std::function<void()> m_onPressed;
    QString m_failure;
};
