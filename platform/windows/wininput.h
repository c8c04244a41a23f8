#pragma once

#include "platform/inputcontrol.h"

#include <functional>

class CommandRunner;

// The keyboard on Windows: the groups handed to nircmd.exe, not waited for.
class WinKeyboard : public KeyboardControl {
public:
    explicit WinKeyboard(CommandRunner &runner) : m_runner(runner) {}

    QString pressKeys(const QList<KeyGroup> &groups) override;

private:
    CommandRunner &m_runner;
};

// What the mouse does through the system's input queue (SendInput on Windows).
struct MouseInput {
    std::function<void(MouseButton button, int count)> click;
    std::function<void(int steps)> wheel;
};
// The system's input queue; defined on Windows only.
MouseInput winMouseInput();

// The mouse on Windows: the cursor moved by nircmd.exe, waited for so that a click lands where
// it went; buttons and wheel through the input queue.
class WinMouse : public MouseControl {
public:
    WinMouse(CommandRunner &runner, MouseInput input)
        : m_runner(runner), m_input(std::move(input)) {}

    QString moveCursor(CursorMove mode, int x, int y) override;
    QString click(MouseButton button, int count) override;
    QString turnWheel(int steps) override;

private:
    CommandRunner &m_runner;
    MouseInput m_input;
};
