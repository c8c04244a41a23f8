#pragma once

#include "fakes/fakerecorder.h"
#include "platform/displaycontrol.h"

// Records screen effects ("setBrightness 40") instead of doing them.
class FakeDisplay : public DisplayControl, public FakeRecorder {
public:
    QString monitorOff() override;
    QString startScreenSaver() override;
    QString setBrightness(int level) override;
};
