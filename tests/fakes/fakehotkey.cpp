#include "fakes/fakehotkey.h"

#include "platform/hotkeycombo.h"

#include <thread>

bool FakeHotkey::registerHotkey(const QString &hotkey, std::function<void()> onPressed) {
    registrations.append(hotkey);
    current.clear();
    m_onPressed = nullptr;
    if (!parseHotkey(hotkey)) {
        m_failure = hotkeyNotUnderstoodText(hotkey);
        return false;
    }
    if (taken.contains(hotkey)) {
        m_failure = hotkeyTakenText(hotkey);
        return false;
    }
    current = hotkey;
    m_onPressed = std::move(onPressed);
    m_failure.clear();
    return true;
}

void FakeHotkey::unregisterHotkey() {
    ++unregistrations;
    current.clear();
    m_onPressed = nullptr;
}

bool FakeHotkey::press() {
    if (!m_onPressed)
        return false;
    std::thread hook(m_onPressed);
    hook.join();
    return true;
}
