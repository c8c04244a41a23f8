#pragma once

#include "core/keys.h"
#include "platform/effecttypes.h"

#include <QList>
#include <QString>

// The keyboard as if the user typed. Each call returns an empty text when the keys were
// handed over, or the failure as the user reads it.
class KeyboardControl {
public:
    virtual ~KeyboardControl() = default;

    // Presses the groups one after the other: each group's modifiers go down in the order Ctrl,
    // Alt, Shift, then its key is pressed and released, then the modifiers come up in reverse.
    virtual QString pressKeys(const QList<KeyGroup> &groups) = 0;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The mouse as if the user moved it, clicked and turned the wheel.
class MouseControl {
public:
    virtual ~MouseControl() = default;

    // Returns when the cursor is there; a point off the screen is refused.
    virtual QString moveCursor(CursorMove mode, int x, int y) = 0;
    // count clicks where the cursor is.
    virtual QString click(MouseButton button, int count) = 0;
    // Vertical steps, positive away from the user (up).
    virtual QString turnWheel(int steps) = 0;
};
