#pragma once

#include "fakes/fakerecorder.h"
#include "platform/launcher.h"

#include <condition_variable>
#include <mutex>

// Records the timed runs ("runTimed <line> <program> <ms>") and printed documents
// ("printDocument <path>") instead of starting anything.
class FakeLauncher : public Launcher, public FakeRecorder {
public:
    TimedRunOutcome runTimed(const TimedCommand &command, qint64 limitMs) override;
    QString printDocument(const QString &path) override;

    // While held, a timed run stays inside runTimed (as a real one does for its set time).
    void hold();
    void release();
    // Timed runs inside runTimed now.
    int running() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    int m_running = 0;
};
