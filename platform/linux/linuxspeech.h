#pragma once

#include "platform/speech.h"

#include <QStringList>

class CommandRunner;

// How the kind's speed (-10..10) and volume (0-100) land in espeak-ng's ranges: words per
// minute at the slowest, normal and fastest speed, and the amplitude of full volume.
struct EspeakRanges {
    int slowestWpm = 80;
    int normalWpm = 175;
    int fastestWpm = 400;
    int fullAmplitude = 100;
};
inline constexpr EspeakRanges ESPEAK_RANGES{};

namespace linuxspeech {

int wordsPerMinute(int speed);
int amplitude(int volume);
// espeak-ng's arguments in the Mandarin voice; the text comes after "--" so that nothing in it
// reads as an option. With a wave file the speech goes there instead of to the sound device.
QStringList espeakArguments(const QString &text, int speed, int volume,
                            const QString &waveFile = QString());

} // namespace linuxspeech

// Speech on Linux: espeak-ng, started without waiting. Text files are read with their encoding
// detected and spoken as text, so GBK files speak as Chinese.
class LinuxSpeech : public SpeechControl {
public:
    // With a wave file each text is written there, waited for, instead of being spoken.
    explicit LinuxSpeech(CommandRunner &runner, QString waveFile = QString())
        : m_runner(runner), m_waveFile(std::move(waveFile)) {}

    QString speakText(const QString &text, int speed, int volume) override;
    QString speakFile(const QString &path, int speed, int volume) override;

private:
    CommandRunner &m_runner;
    QString m_waveFile;
};
