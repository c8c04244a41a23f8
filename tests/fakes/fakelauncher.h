#pragma once

#include "fakes/fakerecorder.h"
#include "platform/launcher.h"

// Records the timed runs ("runTimed <line> <program> <ms>") and printed documents
// ("printDocument <path>") instead of starting anything.
class FakeLauncher : public Launcher, public FakeRecorder {
public:
    TimedRunOutcome runTimed(const TimedCommand &command, qint64 limitMs) override;
    QString printDocument(const QString &path) override;
};
