#pragma once

#include <QString>
#include <QStringList>

// Key names the key-press utility understands, and what the key chooser shows for them.
inline const QStringList STRS_KEYS_NAME = {
    QStringLiteral("a"),           QStringLiteral("b"),         QStringLiteral("c"),
    QStringLiteral("d"),           QStringLiteral("e"),         QStringLiteral("f"),
    QStringLiteral("g"),           QStringLiteral("h"),         QStringLiteral("i"),
    QStringLiteral("j"),           QStringLiteral("k"),         QStringLiteral("l"),
    QStringLiteral("m"),           QStringLiteral("n"),         QStringLiteral("o"),
    QStringLiteral("p"),           QStringLiteral("q"),         QStringLiteral("r"),
    QStringLiteral("s"),           QStringLiteral("t"),         QStringLiteral("u"),
    QStringLiteral("v"),           QStringLiteral("w"),         QStringLiteral("x"),
    QStringLiteral("y"),           QStringLiteral("z"),         QStringLiteral("0"),
    QStringLiteral("1"),           QStringLiteral("2"),         QStringLiteral("3"),
    QStringLiteral("4"),           QStringLiteral("5"),         QStringLiteral("6"),
    QStringLiteral("7"),           QStringLiteral("8"),         QStringLiteral("9"),
    QStringLiteral("F1"),          QStringLiteral("F2"),        QStringLiteral("F3"),
    QStringLiteral("F4"),          QStringLiteral("F5"),        QStringLiteral("F6"),
    QStringLiteral("F7"),          QStringLiteral("F8"),        QStringLiteral("F9"),
    QStringLiteral("F10"),         QStringLiteral("F11"),       QStringLiteral("F12"),
    QStringLiteral("shift"),       QStringLiteral("ctrl"),      QStringLiteral("alt"),
    QStringLiteral("enter"),       QStringLiteral("esc"),       QStringLiteral("leftshift"),
    QStringLiteral("rightshift"),  QStringLiteral("leftctrl"),  QStringLiteral("rightctrl"),
    QStringLiteral("leftmenu"),    QStringLiteral("rightmenu"), QStringLiteral("spc"),
    QStringLiteral("down"),        QStringLiteral("up"),        QStringLiteral("left"),
    QStringLiteral("right"),       QStringLiteral("home"),      QStringLiteral("end"),
    QStringLiteral("insert"),      QStringLiteral("delete"),    QStringLiteral("plus"),
    QStringLiteral("comma"),       QStringLiteral("minus"),     QStringLiteral("period"),
    QStringLiteral("lwin"),        QStringLiteral("rwin"),      QStringLiteral("pageup"),
    QStringLiteral("pagedown"),    QStringLiteral("tab"),       QStringLiteral("0x60"),
    QStringLiteral("0x61"),        QStringLiteral("0x62"),      QStringLiteral("0x63"),
    QStringLiteral("0x64"),        QStringLiteral("0x65"),      QStringLiteral("0x66"),
    QStringLiteral("0x67"),        QStringLiteral("0x68"),      QStringLiteral("0x69"),
    QStringLiteral("multiply"),    QStringLiteral("add"),       QStringLiteral("subtract"),
    QStringLiteral("divide"),      QStringLiteral("backspace"), QStringLiteral("pause"),
    QStringLiteral("capslock"),    QStringLiteral("numlock"),   QStringLiteral("scroll"),
    QStringLiteral("printscreen"),
};

inline const QStringList STRS_KEYS_TEXT = {
    QStringLiteral("  A"),
    QStringLiteral("  B"),
    QStringLiteral("  C"),
    QStringLiteral("  D"),
    QStringLiteral("  E"),
    QStringLiteral("  F"),
    QStringLiteral("  G"),
    QStringLiteral("  H"),
    QStringLiteral("  I"),
    QStringLiteral("  J"),
    QStringLiteral("  K"),
    QStringLiteral("  L"),
    QStringLiteral("  M"),
    QStringLiteral("  N"),
    QStringLiteral("  O"),
    QStringLiteral("  P"),
    QStringLiteral("  Q"),
    QStringLiteral("  R"),
    QStringLiteral("  S"),
    QStringLiteral("  T"),
    QStringLiteral("  U"),
    QStringLiteral("  V"),
    QStringLiteral("  W"),
    QStringLiteral("  X"),
    QStringLiteral("  Y"),
    QStringLiteral("  Z"),
    QStringLiteral("  0"),
    QStringLiteral("  1"),
    QStringLiteral("  2"),
    QStringLiteral("  3"),
    QStringLiteral("  4"),
    QStringLiteral("  5"),
    QStringLiteral("  6"),
    QStringLiteral("  7"),
    QStringLiteral("  8"),
    QStringLiteral("  9"),
    QStringLiteral("  F1"),
    QStringLiteral("  F2"),
    QStringLiteral("  F3"),
    QStringLiteral("  F4"),
    QStringLiteral("  F5"),
    QStringLiteral("  F6"),
    QStringLiteral("  F7"),
    QStringLiteral("  F8"),
    QStringLiteral("  F9"),
    QStringLiteral("  F10"),
    QStringLiteral("  F11"),
    QStringLiteral("  F12"),
    QStringLiteral("  Shift"),
    QStringLiteral("  Ctrl"),
    QStringLiteral("  Alt"),
    QStringLiteral("  回车"),
    QStringLiteral("  ESC"),
    QStringLiteral("  左 Shift"),
    QStringLiteral("  右 Shift"),
    QStringLiteral("  左 Ctrl"),
    QStringLiteral("  右 Ctrl"),
    QStringLiteral("  左 Alt"),
    QStringLiteral("  右 Alt"),
    QStringLiteral("  空格"),
    QStringLiteral("  ↓"),
    QStringLiteral("  ↑"),
    QStringLiteral("  ←"),
    QStringLiteral("  →"),
    QStringLiteral("  Home"),
    QStringLiteral("  End"),
    QStringLiteral("  Insert"),
    QStringLiteral("  Delete"),
    QStringLiteral("  +"),
    QStringLiteral("  逗号"),
    QStringLiteral("  -"),
    QStringLiteral("  句点"),
    QStringLiteral("  左 Win"),
    QStringLiteral("  右 Win"),
    QStringLiteral("  上翻页"),
    QStringLiteral("  下翻页"),
    QStringLiteral("  制表"),
    QStringLiteral("  0  (数字键盘)"),
    QStringLiteral("  1 (数字键盘)"),
    QStringLiteral("  2 (数字键盘)"),
    QStringLiteral("  3 (数字键盘)"),
    QStringLiteral("  4 (数字键盘)"),
    QStringLiteral("  5 (数字键盘)"),
    QStringLiteral("  6 (数字键盘)"),
    QStringLiteral("  7 (数字键盘)"),
    QStringLiteral("  8 (数字键盘)"),
    QStringLiteral("  9 (数字键盘)"),
    QStringLiteral("  * (数字键盘)"),
    QStringLiteral("  + (数字键盘)"),
    QStringLiteral("  - (数字键盘)"),
    QStringLiteral("  / (数字键盘)"),
    QStringLiteral("  退格"),
    QStringLiteral("  Pause"),
    QStringLiteral("  Caps Lock"),
    QStringLiteral("  Num Lock"),
    QStringLiteral("  Scroll"),
    QStringLiteral("  Print Screen"),
};

inline const QStringList STRS_COMMONLY_KEYS_TEXT = {
    QStringLiteral("无"),
    QStringLiteral("复制 Ctrl + C"),
    QStringLiteral("粘贴 Ctrl +V"),
    QStringLiteral("剪切 Ctrl + X"),
    QStringLiteral("保存 Ctrl + S"),
    QStringLiteral("全选 Ctrl + A"),
    QStringLiteral("打开 Ctrl + O"),
    QStringLiteral("关闭窗口 Alt + F4"),
    QStringLiteral("Ctrl + Alt + Del"),
};

inline const QStringList STRS_COMMONLY_KEYS_NAME = {
    QString(),
    QStringLiteral("ctrl+c"),
    QStringLiteral("ctrl+v"),
    QStringLiteral("ctrl+x"),
    QStringLiteral("ctrl+s"),
    QStringLiteral("ctrl+a"),
    QStringLiteral("ctrl+o"),
    QStringLiteral("alt+F4"),
    QStringLiteral("ctrl+alt+delete"),
};

// The display text of a key name; the name itself when it is not in the table.
QString keyDisplayText(const QString &name);

// One key group of a key expression: the modifiers held and the key of the table pressed with
// them, stored as "ctrl+alt+delete" (modifiers in the order ctrl, alt, shift).
struct KeyGroup {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    QString key; // a name of STRS_KEYS_NAME

    // The stored form.
    QString text() const;
    bool operator==(const KeyGroup &) const = default;
};

// A key expression read: its groups in pressing order, or the error text that names the part
// the key table does not know. Modifier words and key names are matched without regard to case
// and come back in the table's spelling.
struct KeyExpression {
    QList<KeyGroup> groups;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// One group ("ctrl+c"); an unknown key or modifier, an empty part, or a modifier given as the
// key it modifies ("ctrl+leftctrl") is an error.
KeyExpression parseKeyGroup(const QString &group);
// Groups separated by blanks, empty parts ignored; no group at all is an error.
KeyExpression parseKeyExpression(const QString &expression);
// The groups joined by one blank.
QString keyExpressionText(const QList<KeyGroup> &groups);
// The modifier the key itself is, so that it cannot also be held as one.
bool keyIsModifier(const QString &key, bool *ctrl, bool *alt, bool *shift);
