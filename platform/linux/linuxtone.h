#pragma once

#include <QByteArray>

#include <vector>

// The beep of the Linux side: a sine tone generated here and played as a sound file, since a
// desktop's speakers (not the PC speaker) are what the user hears.
namespace tone {

constexpr int INT_SAMPLE_RATE = 48000;
// Frequencies the sample rate can carry.
constexpr int INT_MIN_FREQUENCY = 1;
constexpr int INT_MAX_FREQUENCY = INT_SAMPLE_RATE / 2 - 1;
// A typed duration can be anything; one beep never holds more than this in memory.
constexpr int INT_MAX_DURATION_MS = 60000;

// Mono 16-bit samples: rate × duration / 1000 of them, at half of full scale. The first and
// last milliseconds fade in and out so that the tone starts and stops without a click.
std::vector<qint16> samples(int frequency, int durationMs, int sampleRate = INT_SAMPLE_RATE);

// A WAV file (PCM, mono, 16 bit, little endian) holding the samples.
QByteArray wav(const std::vector<qint16> &samples, int sampleRate = INT_SAMPLE_RATE);

} // namespace tone
