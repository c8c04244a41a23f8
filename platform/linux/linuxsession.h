#pragma once

#include "platform/sessioncontrol.h"

class CommandRunner;

// Locking, the power states and the end of the session on a Linux desktop: logind and systemd
// through loginctl and systemctl, xdg-screensaver where logind cannot lock. Tools are looked up
// on PATH when they are needed; a missing one is reported with the package that brings it.
class LinuxSession : public SessionControl {
public:
    explicit LinuxSession(CommandRunner &runner) : m_runner(runner) {}

    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
    QString endSession(SessionEnd how) override;

private:
    CommandRunner &m_runner;
};
