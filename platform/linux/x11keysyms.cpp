#include "platform/linux/x11keysyms.h"

#include <QHash>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

namespace {

QHash<QString, uint32_t> buildTable() {
    QHash<QString, uint32_t> t;
    for (char c = 'a'; c <= 'z'; ++c)
        t.insert(QString(QLatin1Char(c)), XK_a + (c - 'a'));
    for (char c = '0'; c <= '9'; ++c)
        t.insert(QString(QLatin1Char(c)), XK_0 + (c - '0'));
    for (int n = 1; n <= 12; ++n)
        t.insert(QStringLiteral("F%1").arg(n), XK_F1 + (n - 1));
    for (int n = 0; n <= 9; ++n)
        t.insert(QStringLiteral("0x6%1").arg(n), XK_KP_0 + n);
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

} // namespace

uint32_t x11KeysymFor(const QString &keyName) {
    static const QHash<QString, uint32_t> table = buildTable();
    return table.value(keyName, 0);
}
