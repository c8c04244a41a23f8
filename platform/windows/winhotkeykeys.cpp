#include "platform/windows/winhotkeykeys.h"

#include <QHash>

namespace {

// The values of the Windows headers, so that this file builds everywhere.
constexpr unsigned MOD_ALT_FLAG = 0x0001;
constexpr unsigned MOD_CONTROL_FLAG = 0x0002;
constexpr unsigned MOD_SHIFT_FLAG = 0x0004;
constexpr unsigned MOD_NOREPEAT_FLAG = 0x4000;

QHash<QString, unsigned> buildTable() {
    QHash<QString, unsigned> t;
    for (char c = 'a'; c <= 'z'; ++c)
        t.insert(QString(QLatin1Char(c)), 0x41u + static_cast<unsigned>(c - 'a'));
    for (char c = '0'; c <= '9'; ++c)
        t.insert(QString(QLatin1Char(c)), 0x30u + static_cast<unsigned>(c - '0'));
    for (unsigned n = 1; n <= 12; ++n)
        t.insert(QStringLiteral("F%1").arg(n), 0x70u + (n - 1));
    // The keypad digits are named by their own codes.
    for (unsigned n = 0; n <= 9; ++n)
        t.insert(QStringLiteral("0x6%1").arg(n), 0x60u + n);
    const std::pair<const char *, unsigned> named[] = {
        {"shift", 0x10},     {"ctrl", 0x11},      {"alt", 0x12},         {"enter", 0x0d},
        {"esc", 0x1b},       {"leftshift", 0xa0}, {"rightshift", 0xa1},  {"leftctrl", 0xa2},
        {"rightctrl", 0xa3}, {"leftmenu", 0xa4},  {"rightmenu", 0xa5},   {"spc", 0x20},
        {"down", 0x28},      {"up", 0x26},        {"left", 0x25},        {"right", 0x27},
        {"home", 0x24},      {"end", 0x23},       {"insert", 0x2d},      {"delete", 0x2e},
        {"plus", 0xbb},      {"comma", 0xbc},     {"minus", 0xbd},       {"period", 0xbe},
        {"lwin", 0x5b},      {"rwin", 0x5c},      {"pageup", 0x21},      {"pagedown", 0x22},
        {"tab", 0x09},       {"multiply", 0x6a},  {"add", 0x6b},         {"subtract", 0x6d},
        {"divide", 0x6f},    {"backspace", 0x08}, {"pause", 0x13},       {"capslock", 0x14},
        {"numlock", 0x90},   {"scroll", 0x91},    {"printscreen", 0x2c},
    };
    for (const auto &[name, code] : named)
        t.insert(QString::fromLatin1(name), code);
    return t;
}

} // namespace

unsigned winVirtualKeyFor(const QString &keyName) {
    static const QHash<QString, unsigned> table = buildTable();
    return table.value(keyName, 0);
}

unsigned winHotkeyModifiers(const HotkeyCombo &combo) {
    unsigned flags = MOD_NOREPEAT_FLAG;
    if (combo.ctrl)
        flags |= MOD_CONTROL_FLAG;
    if (combo.alt)
        flags |= MOD_ALT_FLAG;
    if (combo.shift)
        flags |= MOD_SHIFT_FLAG;
    return flags;
}
