#pragma once

#include "fakes/fakerecorder.h"
#include "platform/inputcontrol.h"

// Records key presses ("pressKeys ctrl+a F12") instead of sending them.
class FakeKeyboard : public KeyboardControl, public FakeRecorder {
public:
    QString pressKeys(const QList<KeyGroup> &groups) override;
};

// Records mouse effects ("moveCursor 1 100 200", "click 0 2", "turnWheel -3").
class FakeMouse : public MouseControl, public FakeRecorder {
public:
    QString moveCursor(CursorMove mode, int x, int y) override;
    QString click(MouseButton button, int count) override;
    QString turnWheel(int steps) override;
};
