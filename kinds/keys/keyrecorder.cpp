#include "kinds/keys/keyrecorder.h"

#include <QHash>
#include <QKeyEvent>

namespace {

const QHash<int, QString> &mainKeys() {
    static const QHash<int, QString> keys = [] {
        QHash<int, QString> k;
        for (int i = 0; i < 26; ++i)
            k.insert(Qt::Key_A + i, QString(QLatin1Char(char('a' + i))));
        for (int i = 0; i < 10; ++i)
            k.insert(Qt::Key_0 + i, QString::number(i));
        for (int i = 0; i < 12; ++i)
            k.insert(Qt::Key_F1 + i, QStringLiteral("F%1").arg(i + 1));
        const std::pair<int, const char *> named[] = {
            {Qt::Key_Return, "enter"},
            {Qt::Key_Escape, "esc"},
            {Qt::Key_Space, "spc"},
            {Qt::Key_Down, "down"},
            {Qt::Key_Up, "up"},
            {Qt::Key_Left, "left"},
            {Qt::Key_Right, "right"},
            {Qt::Key_Home, "home"},
            {Qt::Key_End, "end"},
            {Qt::Key_Insert, "insert"},
            {Qt::Key_Delete, "delete"},
            {Qt::Key_Equal, "plus"},
            {Qt::Key_Plus, "plus"},
            {Qt::Key_Comma, "comma"},
            {Qt::Key_Less, "comma"},
            {Qt::Key_Minus, "minus"},
            {Qt::Key_Underscore, "minus"},
            {Qt::Key_Period, "period"},
            {Qt::Key_Greater, "period"},
            {Qt::Key_Super_L, "lwin"},
            {Qt::Key_Super_R, "rwin"},
            {Qt::Key_Meta, "lwin"},
            {Qt::Key_PageUp, "pageup"},
            {Qt::Key_PageDown, "pagedown"},
            {Qt::Key_Tab, "tab"},
            {Qt::Key_Backtab, "tab"},
            {Qt::Key_Asterisk, "8"},
            {Qt::Key_Backspace, "backspace"},
            {Qt::Key_Pause, "pause"},
            {Qt::Key_CapsLock, "capslock"},
            {Qt::Key_NumLock, "numlock"},
            {Qt::Key_ScrollLock, "scroll"},
            {Qt::Key_Print, "printscreen"},
            // The characters of Shift with a digit.
            {Qt::Key_Exclam, "1"},
            {Qt::Key_At, "2"},
            {Qt::Key_NumberSign, "3"},
            {Qt::Key_Dollar, "4"},
            {Qt::Key_Percent, "5"},
            {Qt::Key_AsciiCircum, "6"},
            {Qt::Key_Ampersand, "7"},
            {Qt::Key_ParenLeft, "9"},
            {Qt::Key_ParenRight, "0"},
        };
        for (const auto &[key, name] : named)
            k.insert(key, QString::fromLatin1(name));
        return k;
    }();
    return keys;
}

const QHash<int, QString> &keypadKeys() {
    static const QHash<int, QString> keys = [] {
        QHash<int, QString> k;
        for (int i = 0; i < 10; ++i)
            k.insert(Qt::Key_0 + i, QStringLiteral("0x6%1").arg(i));
        k.insert(Qt::Key_Asterisk, QStringLiteral("multiply"));
        k.insert(Qt::Key_Plus, QStringLiteral("add"));
        k.insert(Qt::Key_Minus, QStringLiteral("subtract"));
        k.insert(Qt::Key_Slash, QStringLiteral("divide"));
        k.insert(Qt::Key_Enter, QStringLiteral("enter"));
        return k;
    }();
    return keys;
}

} // namespace

std::optional<KeyGroup> keyGroupOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Shift ||
        qtKey == Qt::Key_AltGr)
        return std::nullopt;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    QString name = keypad ? keypadKeys().value(qtKey) : QString();
    if (name.isEmpty())
        name = mainKeys().value(qtKey);
    if (name.isEmpty() && qtKey == Qt::Key_Enter)
        name = QStringLiteral("enter");
    if (name.isEmpty())
        return std::nullopt;
    KeyGroup g;
    g.key = name;
    g.ctrl = modifiers.testFlag(Qt::ControlModifier);
    g.alt = modifiers.testFlag(Qt::AltModifier);
    g.shift = modifiers.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Backtab;
    return g;
}

QString readableKeyGroup(const KeyGroup &group) {
    QString out;
    if (group.ctrl)
        out += QStringLiteral("Ctrl + ");
    if (group.alt)
        out += QStringLiteral("Alt + ");
    if (group.shift)
        out += QStringLiteral("Shift + ");
    return out + keyDisplayText(group.key);
}

KeyRecorder::KeyRecorder(QWidget *parent) : QLineEdit(parent) {
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("在此按下组合键"));
}

bool KeyRecorder::event(QEvent *event) {
    // Tab and Backtab would move the focus before keyPressEvent sees them.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void KeyRecorder::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (event->isAutoRepeat())
        return;
    const std::optional<KeyGroup> g = keyGroupOf(event->key(), event->modifiers());
    if (!g)
        return;
    m_group = g;
    setText(readableKeyGroup(*g).simplified());
    emit recorded(*g);
}
