#pragma once

#include "fakes/fakerecorder.h"
#include "platform/sessioncontrol.h"

// Records session effects ("endSession 2") instead of doing them: no test ever locks, suspends
// or ends the host's session.
class FakeSession : public SessionControl, public FakeRecorder {
public:
    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
    QString endSession(SessionEnd how) override;
};
