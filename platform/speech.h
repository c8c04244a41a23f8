#pragma once

#include <QString>

// Reading a text aloud with the system's voice. Each call starts speaking and returns at once:
// an empty text when it was handed over, or the failure as the user reads it.
class SpeechControl {
public:
    virtual ~SpeechControl() = default;

    // speed -10 (slowest) to 10 (fastest), 0 normal; volume 0-100 of the system volume.
    virtual QString speakText(const QString &text, int speed, int volume) = 0;
    // The content of a text file, its encoding detected.
    virtual QString speakFile(const QString &path, int speed, int volume) = 0;
};
