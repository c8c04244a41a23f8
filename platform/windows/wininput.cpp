#include "platform/windows/wininput.h"

#include "platform/windows/nircmd.h"

QString WinKeyboard::pressKeys(const QList<KeyGroup> &groups) {
    return nircmdEffect(m_runner, nircmd::sendKeyPress(keyExpressionText(groups)));
}

QString WinMouse::moveCursor(CursorMove mode, int x, int y) {
    runNircmdCommand(m_runner, nircmd::cursor(mode, x, y), true);
    return nircmdFileExist();
}

QString WinMouse::click(MouseButton button, int count) {
    m_input.click(button, count);
    return QString();
}

QString WinMouse::turnWheel(int steps) {
    m_input.wheel(steps);
    return QString();
}
