#include "platform/linux/linuxtone.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double AMPLITUDE = 0.5 * 32767.0;
constexpr int INT_FADE_MS = 5;

void append32(QByteArray &out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void append16(QByteArray &out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

namespace tone {

std::vector<qint16> samples(int frequency, int durationMs, int sampleRate) {
    const int ms = std::clamp(durationMs, 0, INT_MAX_DURATION_MS);
    const qint64 count = static_cast<qint64>(sampleRate) * ms / 1000;
    std::vector<qint16> out(static_cast<std::size_t>(count));
    // A very short tone fades over at most a quarter of its length at each end.
    const qint64 fade =
        std::min<qint64>(static_cast<qint64>(sampleRate) * INT_FADE_MS / 1000, count / 4);
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (qint64 i = 0; i < count; ++i) {
        double gain = 1.0;
        if (fade > 0 && i < fade)
            gain = static_cast<double>(i) / fade;
        else if (fade > 0 && i >= count - fade)
            gain = static_cast<double>(count - 1 - i) / fade;
        out[static_cast<std::size_t>(i)] =
            static_cast<qint16>(std::lround(AMPLITUDE * gain * std::sin(step * i)));
    }
    return out;
}

QByteArray wav(const std::vector<qint16> &samples, int sampleRate) {
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + static_cast<qsizetype>(dataBytes));
    out.append("RIFF", 4);
    append32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    append32(out, 16);
    append16(out, 1); // PCM
    append16(out, 1); // mono
    append32(out, static_cast<quint32>(sampleRate));
    append32(out, static_cast<quint32>(sampleRate) * 2); // bytes per second
    append16(out, 2);                                    // bytes per frame
    append16(out, 16);                                   // bits per sample
    out.append("data", 4);
    append32(out, dataBytes);
    for (qint16 s : samples)
        append16(out, static_cast<quint16>(s));
    return out;
}

} // namespace tone
