#pragma once

#include "platform/speech.h"

class CommandRunner;

// Speech on Windows: the system voice through nircmd.exe, not waited for.
class WinSpeech : public SpeechControl {
public:
    explicit WinSpeech(CommandRunner &runner) : m_runner(runner) {}

    QString speakText(const QString &text, int speed, int volume) override;
    QString speakFile(const QString &path, int speed, int volume) override;

    // The text as one line, its double quotes full-width so none can end the quoted argument.
    static QString speakableText(const QString &text);

private:
    CommandRunner &m_runner;
};
