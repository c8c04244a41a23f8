// Every key name of the key table and the X keysym that the Linux side presses for it.

#include "core/keys.h"
#include "platform/linux/x11keysyms.h"

#include <QHash>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

QHash<QString, uint32_t> expectedKeysyms() {
    QHash<QString, uint32_t> t;
    const char *letters = "abcdefghijklmnopqrstuvwxyz";
    const uint32_t letterSyms[] = {XK_a, XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h, XK_i,
                                   XK_j, XK_k, XK_l, XK_m, XK_n, XK_o, XK_p, XK_q, XK_r,
                                   XK_s, XK_t, XK_u, XK_v, XK_w, XK_x, XK_y, XK_z};
    for (int i = 0; i < 26; ++i)
        t.insert(QString(QLatin1Char(letters[i])), letterSyms[i]);
    const uint32_t digits[] = {XK_0, XK_1, XK_2, XK_3, XK_4, XK_5, XK_6, XK_7, XK_8, XK_9};
    const uint32_t pad[] = {XK_KP_0, XK_KP_1, XK_KP_2, XK_KP_3, XK_KP_4,
                            XK_KP_5, XK_KP_6, XK_KP_7, XK_KP_8, XK_KP_9};
    for (int i = 0; i < 10; ++i) {
        t.insert(QString::number(i), digits[i]);
        t.insert(QStringLiteral("0x6%1").arg(i), pad[i]);
    }
    const uint32_t fkeys[] = {XK_F1, XK_F2, XK_F3, XK_F4,  XK_F5,  XK_F6,
                              XK_F7, XK_F8, XK_F9, XK_F10, XK_F11, XK_F12};
    for (int i = 0; i < 12; ++i)
        t.insert(QStringLiteral("F%1").arg(i + 1), fkeys[i]);
    const std::pair<const char *, uint32_t> named[] = {
        {"shift", XK_Shift_L},
        {"ctrl", XK_Control_L},
        {"alt", XK_Alt_L},
        {"enter", XK_Return},
        {"esc", XK_Escape},
        {"leftshift", XK_Shift_L},
        {"rightshift", XK_Shift_R},
        {"leftctrl", XK_Control_L},
        {"rightctrl", XK_Control_R},
        {"leftmenu", XK_Alt_L},
        {"rightmenu", XK_Alt_R},
        {"spc", XK_space},
        {"down", XK_Down},
        {"up", XK_Up},
        {"left", XK_Left},
        {"right", XK_Right},
        {"home", XK_Home},
        {"end", XK_End},
        {"insert", XK_Insert},
        {"delete", XK_Delete},
        {"plus", XK_equal},
        {"comma", XK_comma},
        {"minus", XK_minus},
        {"period", XK_period},
        {"lwin", XK_Super_L},
        {"rwin", XK_Super_R},
        {"pageup", XK_Prior},
        {"pagedown", XK_Next},
        {"tab", XK_Tab},
        {"multiply", XK_KP_Multiply},
        {"add", XK_KP_Add},
        {"subtract", XK_KP_Subtract},
        {"divide", XK_KP_Divide},
        {"backspace", XK_BackSpace},
        {"pause", XK_Pause},
        {"capslock", XK_Caps_Lock},
        {"numlock", XK_Num_Lock},
        {"scroll", XK_Scroll_Lock},
        {"printscreen", XK_Print},
    };
    for (const auto &[name, sym] : named)
        t.insert(QString::fromLatin1(name), sym);
    return t;
}

TEST(XTestKeys, AllNinetySevenKeyNamesPressTheirKeysym) {
    const QHash<QString, uint32_t> expected = expectedKeysyms();
    ASSERT_EQ(expected.size(), 97);
    ASSERT_EQ(STRS_KEYS_NAME.size(), 97);
    for (const QString &name : STRS_KEYS_NAME) {
        ASSERT_TRUE(expected.contains(name)) << name.toStdString();
        EXPECT_EQ(x11KeysymFor(name), expected.value(name)) << name.toStdString();
    }
    // The table's spelling only: the expression reader has matched the case already.
    EXPECT_EQ(x11KeysymFor(QStringLiteral("Enter")), 0u);
}

} // namespace
