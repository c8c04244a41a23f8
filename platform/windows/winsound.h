#pragma once

#include "platform/soundcontrol.h"

class CommandRunner;

// The system sound and the microphone on Windows, each one start of nircmd.exe.
class WinSound : public SoundControl {
public:
    explicit WinSound(CommandRunner &runner) : m_runner(runner) {}

    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString setVolume(int left, int right) override;
    QString beep(int frequency, int durationMs) override;
    // The system beep needs no sound server: handing it to nircmd is all that can fail.
    QString beepAndWait(int frequency, int durationMs) override {
        return beep(frequency, durationMs);
    }

private:
    CommandRunner &m_runner;
};
