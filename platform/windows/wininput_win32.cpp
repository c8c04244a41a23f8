#include "platform/windows/wininput.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

void send(std::vector<INPUT> &inputs) {
    if (!inputs.empty())
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT mouseEvent(DWORD flags, DWORD data = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = data;
    return in;
}

} // namespace

MouseInput winMouseInput() {
    MouseInput input;
    input.click = [](MouseButton button, int count) {
        DWORD down = MOUSEEVENTF_LEFTDOWN;
        DWORD up = MOUSEEVENTF_LEFTUP;
        if (button == MouseButton::Right) {
            down = MOUSEEVENTF_RIGHTDOWN;
            up = MOUSEEVENTF_RIGHTUP;
        } else if (button == MouseButton::Middle) {
            down = MOUSEEVENTF_MIDDLEDOWN;
            up = MOUSEEVENTF_MIDDLEUP;
        }
        std::vector<INPUT> inputs;
        for (int i = 0; i < count; ++i) {
            inputs.push_back(mouseEvent(down));
            inputs.push_back(mouseEvent(up));
        }
        send(inputs);
    };
    input.wheel = [](int steps) {
        std::vector<INPUT> inputs;
        const DWORD notch = static_cast<DWORD>(steps > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
        for (int i = 0; i < std::abs(steps); ++i)
            inputs.push_back(mouseEvent(MOUSEEVENTF_WHEEL, notch));
        send(inputs);
    };
    return input;
}
