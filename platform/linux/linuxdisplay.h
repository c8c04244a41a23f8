#pragma once

#include "platform/displaycontrol.h"

class CommandRunner;

// The screen on a Linux (X11) desktop: xset for the screen saver and DPMS, brightnessctl for a
// backlight or xrandr's software brightness on the connected outputs. Tools are looked up on
// PATH when they are needed; a missing one is reported with the package that brings it.
class LinuxDisplay : public DisplayControl {
public:
    static inline const QString STR_BACKLIGHT_DIR = QStringLiteral("/sys/class/backlight");

    // backlightDir: where the kernel lists backlight devices.
    explicit LinuxDisplay(CommandRunner &runner, const QString &backlightDir = STR_BACKLIGHT_DIR)
        : m_runner(runner), m_backlightDir(backlightDir) {}

    QString monitorOff() override;
    QString startScreenSaver() override;
    QString setBrightness(int level) override;

private:
    CommandRunner &m_runner;
    QString m_backlightDir;
};
