#pragma once

#include "platform/desktop.h"

class CommandRunner;

// Sound, microphone, screen, lock, power states and the end of the session on a Linux desktop:
// PulseAudio or PipeWire through pactl, X11 through xset, logind and systemd through loginctl and
// systemctl. Tools are looked up on PATH when they are needed; a missing one is reported with
// the package that brings it.
class LinuxPowerDesktop : public Desktop {
public:
    explicit LinuxPowerDesktop(CommandRunner &runner) : m_runner(runner) {}

    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString monitorOff() override;
    QString startScreenSaver() override;
    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
    QString endSession(SessionEnd how) override;

protected:
    CommandRunner &runner() const { return m_runner; }

private:
    CommandRunner &m_runner;
};
