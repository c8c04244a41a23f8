#pragma once

#include "fakes/fakerecorder.h"
#include "platform/speech.h"

// Records what it is asked to speak ("speakText 你好 2 80") instead of speaking.
class FakeSpeech : public SpeechControl, public FakeRecorder {
public:
    QString speakText(const QString &text, int speed, int volume) override;
    QString speakFile(const QString &path, int speed, int volume) override;
};
