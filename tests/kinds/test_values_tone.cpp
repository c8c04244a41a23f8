#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxtone.h"
#include "platform/linux/linuxsound.h"
#include "sandboxes.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int zeroCrossings(const std::vector<qint16> &s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++n;
    return n;
}

struct Heard {
    std::size_t first = 0;
    std::size_t last = 0;
    bool any = false;
};

// Where the samples are louder than background noise.
Heard loudPart(const std::vector<qint16> &s) {
    Heard h;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) > 1000) {
            if (!h.any)
                h.first = i;
            h.last = i;
            h.any = true;
        }
    }
    return h;
}

std::vector<qint16> asSamples(const QByteArray &bytes) {
    std::vector<qint16> s(static_cast<std::size_t>(bytes.size() / 2));
    if (!s.empty())
        memcpy(s.data(), bytes.constData(), s.size() * 2);
    return s;
}

} // namespace

struct ToneCase {
    int frequency;
    int durationMs;
};

class ToneSamples : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneSamples, HaveTheAskedLengthAndFrequency) {
    const ToneCase c = GetParam();
    const std::vector<qint16> s = tone::samples(c.frequency, c.durationMs);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(tone::INT_SAMPLE_RATE) * c.durationMs / 1000);
    // A sine of f hertz crosses zero 2·f times a second.
    const double expected = 2.0 * c.frequency * c.durationMs / 1000.0;
    EXPECT_NEAR(zeroCrossings(s, 0, s.size()), expected, 2.0);
    int peak = 0;
    for (qint16 v : s)
        peak = std::max(peak, std::abs(int(v)));
    EXPECT_NEAR(peak, 16384, 200);
    // No click: both ends start from silence.
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneSamples,
                         ::testing::Values(ToneCase{800, 500}, ToneCase{50, 1000},
                                           ToneCase{2000, 50}, ToneCase{440, 7}),
                         [](const ::testing::TestParamInfo<ToneCase> &info) {
                             return std::to_string(info.param.frequency) + "Hz" +
                                    std::to_string(info.param.durationMs) + "ms";
                         });

TEST(ToneSamples, AreBoundedForHugeDurationsAndEmptyForNone) {
    EXPECT_TRUE(tone::samples(800, 0).empty());
    EXPECT_TRUE(tone::samples(800, -20).empty());
    EXPECT_EQ(tone::samples(800, 10'000'000).size(),
              static_cast<std::size_t>(tone::INT_SAMPLE_RATE) * tone::INT_MAX_DURATION_MS / 1000);
}

TEST(ToneWav, HeaderDescribesMonoSixteenBitPcm) {
    const std::vector<qint16> s = tone::samples(800, 100);
    const QByteArray w = tone::wav(s);
    ASSERT_EQ(w.size(), 44 + qsizetype(s.size()) * 2);
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(w.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(w.constData() + at); };
    EXPECT_EQ(w.left(4), "RIFF");
    EXPECT_EQ(u32(4), quint32(w.size() - 8));
    EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1); // PCM
    EXPECT_EQ(u16(22), 1); // mono
    EXPECT_EQ(u32(24), quint32(tone::INT_SAMPLE_RATE));
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(w.mid(36, 4), "data");
    EXPECT_EQ(u32(40), quint32(s.size() * 2));
    EXPECT_EQ(qFromLittleEndian<qint16>(w.constData() + 44 + 2 * 37), s[37]);
}

// The beep really sounds on the default output: recorded from the monitor of a private null
// sink while it plays.
TEST(LinuxBeep, PlaysTheToneOnTheDefaultOutput) {
    PulseSandbox pulse;
    if (!pulse.ok())
        GTEST_SKIP() << pulse.why().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty())
        GTEST_SKIP() << "paplay or pacat is not installed";
    ScopedEnv env;
    pulse.pointClientsAt(env);

    QProcess recorder;
    recorder.start(QStringLiteral("pacat"),
                   {QStringLiteral("--record"), QStringLiteral("--device=vellorin_sink.monitor"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    ASSERT_TRUE(recorder.waitForStarted(10000));
    // The monitor streams silence while nothing plays: the first bytes mean it is listening.
    ASSERT_TRUE(recorder.waitForReadyRead(10000));
    QByteArray bytes = recorder.readAllStandardOutput();

    LinuxCommandRunner runner;
    LinuxSound desktop(runner);
    ASSERT_EQ(desktop.beep(660, 300), QString()); // returns at once
    ASSERT_TRUE(desktop.waitForBeeps(20000));

    // Read on until half a second of silence follows the tone.
    QDeadlineTimer deadline(10000);
    for (;;) {
        recorder.waitForReadyRead(200);
        bytes += recorder.readAllStandardOutput();
        const std::vector<qint16> s = asSamples(bytes);
        const Heard h = loudPart(s);
        if ((h.any && s.size() - h.last > 24000) || deadline.hasExpired())
            break;
    }
    recorder.kill();
    recorder.waitForFinished(5000);

    const std::vector<qint16> s = asSamples(bytes);
    const Heard h = loudPart(s);
    ASSERT_TRUE(h.any) << "nothing was heard on the sink";
    const double seconds = double(h.last - h.first) / 48000.0;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 0.4);
    const double hertz = zeroCrossings(s, h.first, h.last) / 2.0 / seconds;
    EXPECT_NEAR(hertz, 660.0, 20.0);
}
