#pragma once

#include <QString>

// The system sound and the microphone. Each call returns an empty text when it was handed
// over, or the failure as the user reads it.
class SoundControl {
public:
    virtual ~SoundControl() = default;

    virtual QString setSystemMute(bool mute) = 0;
    virtual QString setMicrophoneMute(bool mute) = 0;
    // Raw channel levels 0-65535.
    virtual QString setVolume(int left, int right) = 0;
    // Returns without waiting for the beep to end.
    virtual QString beep(int frequency, int durationMs) = 0;
    // Returns when the beep has sounded, with what kept it from sounding.
    virtual QString beepAndWait(int frequency, int durationMs) = 0;
};
