#include "platform/windows/winhotkey.h"

#include "core/diag.h"
#include "core/helpers.h"
#include "platform/hotkeycombo.h"
#include "platform/windows/winhotkeykeys.h"

#include <QCoreApplication>

#include <windows.h>

namespace {

// The id of the program's one hotkey within its thread.
constexpr int HOTKEY_ID = 0x5644;

} // namespace

WinHotkey::WinHotkey() = default;

WinHotkey::~WinHotkey() {
    unregisterHotkey();
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WinHotkey::registerHotkey(const QString &hotkey, std::function<void()> onPressed) {
    unregisterHotkey();
    const std::optional<HotkeyCombo> combo = parseHotkey(hotkey);
    const unsigned key = combo ? winVirtualKeyFor(combo->key) : 0;
    if (!combo || key == 0) {
        m_failure = hotkeyNotUnderstoodText(hotkey);
        return false;
    }
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    if (!RegisterHotKey(nullptr, HOTKEY_ID, winHotkeyModifiers(*combo), key)) {
        const DWORD error = GetLastError();
        m_failure = error == ERROR_HOTKEY_ALREADY_REGISTERED
                        ? hotkeyTakenText(hotkey)
                        : QStringLiteral("热键 %1 注册失败（错误 %2）")
                              .arg(hotkeyText(hotkey))
                              .arg(static_cast<qulonglong>(error));
        diag::write(QStringLiteral("RegisterHotKey failed: %1").arg(error));
        return false;
    }
    m_registered = true;
    m_onPressed = std::move(onPressed);
    m_failure.clear();
    return true;
}

void WinHotkey::unregisterHotkey() {
    if (m_registered)
        UnregisterHotKey(nullptr, HOTKEY_ID);
    m_registered = false;
    m_onPressed = nullptr;
}

bool WinHotkey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "windows_generic_MSG" || !m_registered)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_HOTKEY || msg->wParam != static_cast<WPARAM>(HOTKEY_ID))
        return false;
    // The call may unregister or replace the hotkey, so it works on a copy.
    const std::function<void()> call = m_onPressed;
    if (call)
        call();
    return true;
}
