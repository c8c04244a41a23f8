#pragma once

#include <QString>

// How the session ends; forced, without delay.
enum class SessionEnd { ShutDown = 0, Restart = 1, LogOff = 2 };

// Locking, the power states and the end of the session. Each call returns an empty text when
// it was handed over, or the failure as the user reads it.
class SessionControl {
public:
    virtual ~SessionControl() = default;

    virtual QString lockWorkstation() = 0;
    virtual QString standby() = 0;
    virtual QString hibernate() = 0;
    // Open programs are closed without asking. Returns once the request was handed over.
    virtual QString endSession(SessionEnd how) = 0;
};
