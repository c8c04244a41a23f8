#include "core/helpers.h"
#include "core/keys.h"
#include "platform/hotkeycombo.h"
#include "platform/linux/x11hotkey.h"
#include "platform/linux/x11keysyms.h"
#include "platform/windows/winhotkeykeys.h"
#include "support/waitfor.h"
#include "support/x11user.h"
#include "support/xvfbdisplay.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

// Xlib's macros (None, Bool) clash with names in the headers above, so it comes last.
#include <X11/X.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

TEST(HotkeyCombo, ReadsTheStoredFormAndRejectsEverythingElse) {
    struct Case {
        const char *text;
        bool ok;
        bool ctrl, alt, shift;
        const char *key;
    };
    const Case cases[] = {
        {"ctrl+alt+d", true, true, true, false, "d"},
        {"shift+F4", true, false, false, true, "F4"},
        {"ctrl+alt+shift+delete", true, true, true, true, "delete"},
        {"0x60", true, false, false, false, "0x60"},
        {"ctrl+alt+shift", true, true, true, false, "shift"}, // the last part is the key
        {"CTRL+Alt+f12", true, true, true, false, "F12"},     // spelled as the table spells it
        {"", false, false, false, false, ""},
        {"ctrl+alt+", false, false, false, false, ""},
        {"ctrl++d", false, false, false, false, ""},
        {"super+d", false, false, false, false, ""},
        {"ctrl+alt+nosuchkey", false, false, false, false, ""},
    };
    for (const Case &c : cases) {
        const auto combo = parseHotkey(QString::fromUtf8(c.text));
        ASSERT_EQ(combo.has_value(), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(combo->ctrl, c.ctrl) << c.text;
        EXPECT_EQ(combo->alt, c.alt) << c.text;
        EXPECT_EQ(combo->shift, c.shift) << c.text;
        EXPECT_EQ(combo->key, QString::fromUtf8(c.key)) << c.text;
    }
}

// Every key the settings can store is a key both sides can grab, and no two names share a key
// unless they name the same key (left Shift is Shift).
TEST(HotkeyKeys, EveryTableKeyHasAKeysymAndAVirtualKey) {
    QSet<uint32_t> keysyms;
    QSet<unsigned> virtualKeys;
    for (const QString &name : STRS_KEYS_NAME) {
        EXPECT_NE(x11KeysymFor(name), 0u) << name.toStdString();
        EXPECT_NE(winVirtualKeyFor(name), 0u) << name.toStdString();
        keysyms.insert(x11KeysymFor(name));
        virtualKeys.insert(winVirtualKeyFor(name));
    }
    // shift/leftshift, ctrl/leftctrl and alt/leftmenu are one X key each.
    EXPECT_EQ(keysyms.size(), STRS_KEYS_NAME.size() - 3);
    EXPECT_EQ(virtualKeys.size(), STRS_KEYS_NAME.size());
    EXPECT_EQ(x11KeysymFor("nosuchkey"), 0u);
    EXPECT_EQ(winVirtualKeyFor("nosuchkey"), 0u);

    const std::pair<const char *, uint32_t> x11[] = {
        {"d", XK_d},          {"plus", XK_equal},         {"0x60", XK_KP_0},
        {"0x69", XK_KP_9},    {"enter", XK_Return},       {"leftmenu", XK_Alt_L},
        {"pageup", XK_Prior}, {"scroll", XK_Scroll_Lock},
    };
    for (const auto &[name, sym] : x11)
        EXPECT_EQ(x11KeysymFor(name), sym) << name;
    const std::pair<const char *, unsigned> win[] = {
        {"a", 0x41},    {"9", 0x39},   {"F12", 0x7b},         {"0x69", 0x69},
        {"plus", 0xbb}, {"alt", 0x12}, {"printscreen", 0x2c}, {"rightmenu", 0xa5},
    };
    for (const auto &[name, code] : win)
        EXPECT_EQ(winVirtualKeyFor(name), code) << name;
    EXPECT_EQ(winHotkeyModifiers(*parseHotkey("ctrl+alt+d")), 0x4003u);
    EXPECT_EQ(winHotkeyModifiers(*parseHotkey("shift+d")), 0x4004u);
}

// A client of its own that grabs a key on the root window, as another program would.
class OtherClient {
public:
    explicit OtherClient(const QString &display)
        : m_conn(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_conn); }

    // True when the server granted the grab of ctrl+alt+<keysym> (no lock held).
    bool grab(xcb_keysym_t keysym) {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_conn);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        xcb_generic_error_t *error = xcb_request_check(
            m_conn, xcb_grab_key_checked(m_conn, 0, m_root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                         code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }
    void ungrabAll() {
        xcb_ungrab_key(m_conn, XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }

private:
    xcb_connection_t *m_conn;
    xcb_window_t m_root = 0;
};

class X11HotkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        keyboard = std::make_unique<X11User>(xvfb.display());
        ASSERT_TRUE(keyboard->ok());
    }
    QByteArray display() const { return xvfb.display().toLocal8Bit(); }
    // Waits, handling events, until the count reaches n.
    static bool reaches(const int &count, int n) {
        return waitFor([&] { return count >= n; }) && count == n;
    }

    XvfbDisplay xvfb;
    std::unique_ptr<X11User> keyboard;
};

TEST_F(X11HotkeyTest, PressesOfTheHotkeyAlonesReachTheGuiThread) {
    X11Hotkey hotkey(display());
    int presses = 0;
    bool onGuiThread = true;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+k", [&] {
        ++presses;
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    })) << hotkey.failureText().toStdString();
    EXPECT_TRUE(hotkey.failureText().isEmpty());

    keyboard->press({XK_Control_L, XK_Alt_L, XK_k});
    EXPECT_TRUE(reaches(presses, 1));
    // Other combinations of the same key are not the hotkey; the next real press is counted
    // after them, so they would have been counted first.
    keyboard->press({XK_k});
    keyboard->press({XK_Control_L, XK_k});
    keyboard->press({XK_Control_L, XK_Alt_L, XK_Shift_L, XK_k});
    keyboard->press({XK_Control_L, XK_Alt_L, XK_k});
    EXPECT_TRUE(reaches(presses, 2));
    EXPECT_TRUE(onGuiThread);
}

// Holding the keys repeats the key press; the window must not flicker between hidden and shown.
TEST_F(X11HotkeyTest, AHeldHotkeyIsOnePress) {
    X11Hotkey hotkey(display());
    int presses = 0;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+k", [&] { ++presses; }));
    keyboard->down(XK_Control_L);
    keyboard->down(XK_Alt_L);
    for (int i = 0; i < 4; ++i)
        keyboard->down(XK_k); // what the keyboard's auto-repeat sends
    keyboard->up(XK_k);
    keyboard->press({XK_k});
    keyboard->up(XK_Alt_L);
    keyboard->up(XK_Control_L);
    EXPECT_TRUE(reaches(presses, 2));
}

TEST_F(X11HotkeyTest, WorksWithCapsLockAndNumLockOn) {
    X11Hotkey hotkey(display());
    int presses = 0;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+u", [&] { ++presses; }));
    keyboard->press({XK_Caps_Lock});
    ASSERT_NE(keyboard->lockedModifiers() & LockMask, 0u);
    keyboard->press({XK_Control_L, XK_Alt_L, XK_u});
    EXPECT_TRUE(reaches(presses, 1));
    keyboard->press({XK_Num_Lock});
    ASSERT_NE(keyboard->lockedModifiers() & ~LockMask, 0u);
    keyboard->press({XK_Control_L, XK_Alt_L, XK_u});
    EXPECT_TRUE(reaches(presses, 2));
    keyboard->press({XK_Caps_Lock});
    keyboard->press({XK_Control_L, XK_Alt_L, XK_u});
    EXPECT_TRUE(reaches(presses, 3));
    keyboard->press({XK_Num_Lock});
}

TEST_F(X11HotkeyTest, AKeyAnotherClientGrabbedIsReportedTakenAndLeftWhole) {
    OtherClient other(xvfb.display());
    ASSERT_TRUE(other.grab(XK_j));
    X11Hotkey hotkey(display());
    EXPECT_FALSE(hotkey.registerHotkey("ctrl+alt+j", [] {}));
    EXPECT_EQ(hotkey.failureText(), hotkeyTakenText("ctrl+alt+j"));
    EXPECT_EQ(hotkey.failureText(), QStringLiteral("热键 Ctrl + Alt +   J 已被其他程序占用"));

    // The other program keeps its key; once it lets go the hotkey can be had, and this
    // program's grab in turn keeps the other one out.
    other.ungrabAll();
    int presses = 0;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+j", [&] { ++presses; }));
    EXPECT_FALSE(other.grab(XK_j));
    X11Hotkey second(display());
    EXPECT_FALSE(second.registerHotkey("ctrl+alt+j", [] {}));
    EXPECT_EQ(second.failureText(), hotkeyTakenText("ctrl+alt+j"));
    keyboard->press({XK_Control_L, XK_Alt_L, XK_j});
    EXPECT_TRUE(reaches(presses, 1));
}

TEST_F(X11HotkeyTest, ANewRegistrationLetsTheOldKeyGo) {
    X11Hotkey hotkey(display());
    int oldPresses = 0;
    int newPresses = 0;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+m", [&] { ++oldPresses; }));
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+n", [&] { ++newPresses; }));
    OtherClient other(xvfb.display());
    EXPECT_TRUE(other.grab(XK_m));
    EXPECT_FALSE(other.grab(XK_n));
    keyboard->press({XK_Control_L, XK_Alt_L, XK_n});
    EXPECT_TRUE(reaches(newPresses, 1));
    EXPECT_EQ(oldPresses, 0);

    hotkey.unregisterHotkey();
    EXPECT_TRUE(other.grab(XK_n));
}

TEST_F(X11HotkeyTest, UnknownKeysAndNoDisplayFailWithAReasonAndALostConnectionIsMadeAgain) {
    X11Hotkey hotkey(display());
    EXPECT_FALSE(hotkey.registerHotkey("ctrl+alt+nosuchkey", [] {}));
    EXPECT_EQ(hotkey.failureText(), hotkeyNotUnderstoodText("ctrl+alt+nosuchkey"));

    // A display name that names no server, now or later (a stopped server's number may go to
    // another test's server at once).
    X11Hotkey nowhere(":none");
    EXPECT_FALSE(nowhere.registerHotkey("ctrl+alt+d", [] {}));
    EXPECT_TRUE(nowhere.failureText().contains(QStringLiteral("X 显示")))
        << nowhere.failureText().toStdString();

    int presses = 0;
    ASSERT_TRUE(hotkey.registerHotkey("ctrl+alt+d", [&] { ++presses; }));
    // The server drops the hotkey's connection: its only window is the root's only child.
    xcb_connection_t *killer = xcb_connect(display().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(killer));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(killer)).data->root;
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(killer, xcb_query_tree(killer, root), nullptr);
    ASSERT_TRUE(tree);
    ASSERT_EQ(xcb_query_tree_children_length(tree), 1);
    xcb_kill_client(killer, xcb_query_tree_children(tree)[0]);
    std::free(tree);
    std::free(xcb_get_input_focus_reply(killer, xcb_get_input_focus(killer), nullptr));
    xcb_disconnect(killer);
    // Until the loss is seen, registering fails rather than grabbing on a dead connection;
    // then it connects again and the key works.
    ASSERT_TRUE(waitFor([&] { return hotkey.registerHotkey("ctrl+alt+d", [&] { ++presses; }); }))
        << hotkey.failureText().toStdString();
    keyboard->press({XK_Control_L, XK_Alt_L, XK_d});
    EXPECT_TRUE(reaches(presses, 1));
}

} // namespace
