#pragma once

#include <QString>

// The screen: monitor power, screen saver, brightness. Each call returns an empty text when it
// was handed over, or the failure as the user reads it.
class DisplayControl {
public:
    virtual ~DisplayControl() = default;

    virtual QString monitorOff() = 0;
    virtual QString startScreenSaver() = 0;
    // 0-100.
    virtual QString setBrightness(int level) = 0;
};
