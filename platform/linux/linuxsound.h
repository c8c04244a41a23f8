#pragma once

#include "platform/soundcontrol.h"

#include <QThreadPool>

class CommandRunner;

// The system sound and the microphone on a Linux desktop: PulseAudio or PipeWire through pactl,
// and a generated tone played with paplay (or aplay) for the beep. Tools are looked up on PATH
// when they are needed; a missing one is reported with the package that brings it.
class LinuxSound : public SoundControl {
public:
    explicit LinuxSound(CommandRunner &runner);
    ~LinuxSound() override;

    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString setVolume(int left, int right) override;
    // Returns at once; the tone plays on a thread of its own, one beep after the other.
    QString beep(int frequency, int durationMs) override;
    // Queued behind the beeps before it, so that tones never overlap.
    QString beepAndWait(int frequency, int durationMs) override;

    // Waits until the beeps started so far have sounded; false when the time ran out first.
    bool waitForBeeps(int ms);

private:
    // The failure that keeps the tone from being started at all.
    QString beepRefusal(int frequency) const;
    QString setMute(const QString &label, const QString &verb, const QString &device, bool mute);
    // Plays the tone and returns when it has sounded.
    QString playTone(int frequency, int durationMs);

    CommandRunner &m_runner;
    QThreadPool m_beeps;
};
