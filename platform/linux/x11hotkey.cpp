#include "platform/linux/x11hotkey.h"

#include "core/diag.h"
#include "core/helpers.h"
#include "platform/hotkeycombo.h"
#include "platform/linux/x11keysyms.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// The XKB header names a member "explicit"; C++ needs another name for it.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#define XK_MISCELLANY
#include <X11/keysymdef.h>

namespace {

constexpr uint8_t X_ERROR_BAD_ACCESS = 10;
// Bits of the key event state that are modifiers (the rest are pointer buttons).
constexpr uint16_t MODIFIER_BITS = 0xff;

struct GrabVariant {
    xcb_keycode_t keycode;
    uint16_t modifiers;
};

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym) {
    std::vector<xcb_keycode_t> out;
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
    for (xcb_keycode_t *c = codes; c && *c != XCB_NO_SYMBOL; ++c)
        out.push_back(*c);
    std::free(codes);
    return out;
}

// The modifier bit that holds one of the keysyms' keys, or fallback when none does.
uint16_t modifierMaskOf(xcb_connection_t *conn, xcb_key_symbols_t *symbols,
                        std::initializer_list<xcb_keysym_t> keysyms, uint16_t fallback) {
    std::vector<xcb_keycode_t> wanted;
    for (xcb_keysym_t sym : keysyms) {
        const auto codes = keycodesOf(symbols, sym);
        wanted.insert(wanted.end(), codes.begin(), codes.end());
    }
    xcb_get_modifier_mapping_reply_t *reply =
        xcb_get_modifier_mapping_reply(conn, xcb_get_modifier_mapping(conn), nullptr);
    if (!reply)
        return fallback;
    uint16_t mask = 0;
    const int perModifier = reply->keycodes_per_modifier;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end()) {
                mask = static_cast<uint16_t>(1u << modifier);
                break;
            }
        }
    }
    std::free(reply);
    return mask ? mask : fallback;
}

bool askDetectableRepeat(xcb_connection_t *conn) {
    xcb_xkb_use_extension_reply_t *use =
        xcb_xkb_use_extension_reply(conn, xcb_xkb_use_extension(conn, 1, 0), nullptr);
    const bool supported = use && use->supported;
    std::free(use);
    if (!supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t *reply = xcb_xkb_per_client_flags_reply(
        conn, xcb_xkb_per_client_flags(conn, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
        nullptr);
    const bool granted = reply && (reply->value & flag);
    std::free(reply);
    return granted;
}

} // namespace

struct X11Hotkey::State {
    QByteArray displayName;
    // Presses are delivered on the thread of this object.
    QObject context;

    xcb_connection_t *conn = nullptr;
    xcb_window_t root = 0;
    // The connection's events are read on the thread of the context when its socket has some,
    // so an idle hotkey costs no thread and no wake-up.
    std::unique_ptr<QSocketNotifier> notifier;
    std::atomic<bool> broken{false};

    std::vector<GrabVariant> grabbed;
    QString failure;

    std::mutex mutex;
    std::vector<xcb_keycode_t> keycodes;
    uint16_t modifiers = 0;
    uint16_t ignoredModifiers = 0;
    std::function<void()> onPressed;
    quint64 generation = 0;
    // With detectable auto-repeat a held key sends presses only; without it, every repeated
    // press follows a release with the same time stamp.
    bool detectableRepeat = false;
    bool keyDown = false;
    xcb_keycode_t lastReleaseKey = 0;
    xcb_timestamp_t lastReleaseTime = 0;

    bool connect();
    void disconnect();
    void readEvents();
    // Requests made here may have read events into the connection's queue without the socket
    // telling; they are read on the next turn of the event loop.
    void readQueuedLater();
    void keyPressed(const xcb_key_press_event_t *event);
    void keyReleased(const xcb_key_release_event_t *event);
    void ungrabAll();
    void sync();
};

bool X11Hotkey::State::connect() {
    if (conn && !broken && !xcb_connection_has_error(conn))
        return true;
    disconnect();
    int screenNumber = 0;
    conn = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(conn)) {
        xcb_disconnect(conn);
        conn = nullptr;
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(conn);
        conn = nullptr;
        return false;
    }
    root = it.data->root;
    detectableRepeat = askDetectableRepeat(conn);
    // A window of its own makes the connection one a tool (or a test) can tell apart.
    const xcb_window_t own = xcb_generate_id(conn);
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, own, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(conn);
    broken = false;
    notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(conn),
                                                 QSocketNotifier::Read, &context);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &context,
                     [this] { readEvents(); });
    return true;
}

void X11Hotkey::State::disconnect() {
    if (!conn)
        return;
    notifier.reset();
    if (!broken)
        ungrabAll();
    xcb_disconnect(conn);
    conn = nullptr;
    grabbed.clear();
}

void X11Hotkey::State::readEvents() {
    if (!conn || broken)
        return;
    while (xcb_generic_event_t *event = xcb_poll_for_event(conn)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS)
            keyPressed(reinterpret_cast<const xcb_key_press_event_t *>(event));
        else if (type == XCB_KEY_RELEASE)
            keyReleased(reinterpret_cast<const xcb_key_release_event_t *>(event));
        std::free(event);
    }
    if (xcb_connection_has_error(conn)) {
        broken = true;
        if (notifier)
            notifier->setEnabled(false);
        diag::write(QStringLiteral("hotkey: the X connection was lost"));
    }
}

void X11Hotkey::State::readQueuedLater() {
    QMetaObject::invokeMethod(
        &context, [this] { readEvents(); }, Qt::QueuedConnection);
}

void X11Hotkey::State::keyReleased(const xcb_key_release_event_t *event) {
    std::lock_guard lock(mutex);
    if (std::find(keycodes.begin(), keycodes.end(), event->detail) != keycodes.end())
        keyDown = false;
    lastReleaseKey = event->detail;
    lastReleaseTime = event->time;
}

void X11Hotkey::State::keyPressed(const xcb_key_press_event_t *event) {
    quint64 pressedGeneration = 0;
    {
        std::lock_guard lock(mutex);
        if (std::find(keycodes.begin(), keycodes.end(), event->detail) == keycodes.end())
            return;
        if (detectableRepeat ? keyDown
                             : event->detail == lastReleaseKey && event->time == lastReleaseTime)
            return;
        const uint16_t held = event->state & MODIFIER_BITS & ~ignoredModifiers;
        if (held != modifiers)
            return;
        keyDown = true;
        pressedGeneration = generation;
    }
    QMetaObject::invokeMethod(
        &context,
        [this, pressedGeneration] {
            std::function<void()> call;
            {
                std::lock_guard lock(mutex);
                // A press that was under way when the hotkey changed belongs to the old one.
                if (pressedGeneration != generation)
                    return;
                call = onPressed;
            }
            if (call)
                call();
        },
        Qt::QueuedConnection);
}

void X11Hotkey::State::ungrabAll() {
    if (!conn || grabbed.empty())
        return;
    for (const GrabVariant &g : grabbed)
        xcb_ungrab_key(conn, g.keycode, root, g.modifiers);
    grabbed.clear();
    sync();
}

// One round trip, so that the server has handled every request sent before.
void X11Hotkey::State::sync() {
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

X11Hotkey::X11Hotkey(const QByteArray &displayName) : d(std::make_unique<State>()) {
    d->displayName = displayName;
}

X11Hotkey::~X11Hotkey() {
    d->disconnect();
}

bool X11Hotkey::registerHotkey(const QString &hotkey, std::function<void()> onPressed) {
    unregisterHotkey();
    const std::optional<HotkeyCombo> combo = parseHotkey(hotkey);
    if (!combo) {
        d->failure = hotkeyNotUnderstoodText(hotkey);
        return false;
    }
    if (!d->connect()) {
        d->failure = QStringLiteral("无法连接到 X 显示，全局热键不可用");
        return false;
    }
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(d->conn);
    const std::vector<xcb_keycode_t> keycodes = keycodesOf(symbols, x11KeysymFor(combo->key));
    const uint16_t numLock = modifierMaskOf(d->conn, symbols, {XK_Num_Lock}, 0);
    const uint16_t alt =
        modifierMaskOf(d->conn, symbols, {XK_Alt_L, XK_Alt_R, XK_Meta_L}, XCB_MOD_MASK_1);
    xcb_key_symbols_free(symbols);
    if (keycodes.empty()) {
        d->failure = QStringLiteral("键盘上没有热键 %1 的按键").arg(hotkeyText(hotkey));
        return false;
    }

    uint16_t modifiers = 0;
    if (combo->ctrl)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (combo->alt)
        modifiers |= alt;
    if (combo->shift)
        modifiers |= XCB_MOD_MASK_SHIFT;
    // The grab matches exact modifier states, so every lock state needs one of its own.
    std::vector<uint16_t> locks = {0, XCB_MOD_MASK_LOCK};
    if (numLock) {
        locks.push_back(numLock);
        locks.push_back(XCB_MOD_MASK_LOCK | numLock);
    }

    std::vector<std::pair<GrabVariant, xcb_void_cookie_t>> requests;
    for (xcb_keycode_t keycode : keycodes) {
        for (uint16_t lock : locks) {
            const GrabVariant g{keycode, static_cast<uint16_t>(modifiers | lock)};
            requests.push_back({g, xcb_grab_key_checked(d->conn, 0, d->root, g.modifiers, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }
    bool taken = false;
    int otherError = 0;
    for (auto &[grab, cookie] : requests) {
        if (xcb_generic_error_t *error = xcb_request_check(d->conn, cookie)) {
            if (error->error_code == X_ERROR_BAD_ACCESS)
                taken = true;
            else
                otherError = error->error_code;
            std::free(error);
        } else {
            d->grabbed.push_back(grab);
        }
    }
    // Requests on a connection that has gone meet no error, and grab nothing.
    if (xcb_connection_has_error(d->conn)) {
        d->broken = true;
        d->grabbed.clear();
        d->failure = QStringLiteral("无法连接到 X 显示，全局热键不可用");
        return false;
    }
    if (taken || otherError) {
        // Whatever part of the key was grabbed is let go again: a partial hotkey would work
        // with some lock states only.
        d->ungrabAll();
        d->failure = taken ? hotkeyTakenText(hotkey)
                           : QStringLiteral("热键 %1 注册失败（X 错误 %2）")
                                 .arg(hotkeyText(hotkey))
                                 .arg(otherError);
        return false;
    }
    {
        std::lock_guard lock(d->mutex);
        d->keycodes = keycodes;
        d->modifiers = modifiers;
        d->ignoredModifiers = static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock);
        d->onPressed = std::move(onPressed);
        d->keyDown = false;
        ++d->generation;
    }
    d->failure.clear();
    d->readQueuedLater();
    return true;
}

void X11Hotkey::unregisterHotkey() {
    {
        std::lock_guard lock(d->mutex);
        d->keycodes.clear();
        d->onPressed = nullptr;
        ++d->generation;
    }
    if (d->conn && !d->broken) {
        d->ungrabAll();
        d->readQueuedLater();
    } else {
        d->grabbed.clear();
    }
}

QString X11Hotkey::failureText() const {
    return d->failure;
}
