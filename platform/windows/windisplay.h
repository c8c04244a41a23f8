#pragma once

#include "platform/displaycontrol.h"

class CommandRunner;

// The screen on Windows, each effect one start of nircmd.exe.
class WinDisplay : public DisplayControl {
public:
    explicit WinDisplay(CommandRunner &runner) : m_runner(runner) {}

    QString monitorOff() override;
    QString startScreenSaver() override;
    QString setBrightness(int level) override;

private:
    CommandRunner &m_runner;
};
