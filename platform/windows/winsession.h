#pragma once

#include "platform/sessioncontrol.h"

class CommandRunner;

// Locking and the power states on Windows through nircmd.exe, the end of the session through
// the system's shutdown command.
class WinSession : public SessionControl {
public:
    explicit WinSession(CommandRunner &runner) : m_runner(runner) {}

    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
    // Waited for; what it did is not reported.
    QString endSession(SessionEnd how) override;

private:
    CommandRunner &m_runner;
};
