#pragma once

#include "fakes/fakerecorder.h"
#include "platform/soundcontrol.h"

// Records sound effects ("setVolume 32767 32767") instead of doing them.
class FakeSound : public SoundControl, public FakeRecorder {
public:
    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString setVolume(int left, int right) override;
    QString beep(int frequency, int durationMs) override;
    QString beepAndWait(int frequency, int durationMs) override;
};
