#pragma once

#include "platform/effecttypes.h"

#include <QString>

// The top-level windows of a process: their state, opacity, place and size. Each call acts on
// every window of the process and answers an empty text or the failure, such as a process
// without a window.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual QString setState(const ProcessTarget &process, WindowState state) = 0;
    // level 0 is fully transparent, 255 opaque.
    virtual QString setOpacity(const ProcessTarget &process, int level) = 0;
    // x and y place the top-left corner of the window's own area.
    virtual QString place(const ProcessTarget &process, int x, int y, int width, int height) = 0;
};
