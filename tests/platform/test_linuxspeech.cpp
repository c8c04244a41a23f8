#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "fakes/fakecommandrunner.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxspeech.h"
#include "platform/windows/winspeech.h"
#include "support/qstringprint.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LinuxSpeech, SpeedAndVolumeLandInEspeakRanges) {
    struct Case {
        int speed, wpm;
    };
    for (const Case c :
         {Case{-10, 80}, {-5, 128}, {0, 175}, {5, 287}, {10, 400}, {-30, 80}, {30, 400}})
        EXPECT_EQ(linuxspeech::wordsPerMinute(c.speed), c.wpm) << c.speed;
    struct Vol {
        int volume, amplitude;
    };
    for (const Vol v : {Vol{0, 0}, {80, 80}, {100, 100}, {-5, 0}, {150, 100}})
        EXPECT_EQ(linuxspeech::amplitude(v.volume), v.amplitude) << v.volume;
}

bool haveEspeak() {
    return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty();
}

// The text that reaches espeak-ng, from a file in the given encoding or typed.
class SpeechArgs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveEspeak())
            GTEST_SKIP() << "espeak-ng is not installed (Debian package espeak-ng)";
    }
    QStringList started() const {
        const QList<FakeCommandRunner::Call> calls = runner.calls();
        if (calls.size() != 1 || calls[0].way != FakeCommandRunner::Way::Detached ||
            !calls[0].program.endsWith(QStringLiteral("/espeak-ng")))
            return {};
        return calls[0].arguments;
    }
    QTemporaryDir dir;
    FakeCommandRunner runner;
    LinuxSpeech speech{runner};
};

TEST_F(SpeechArgs, TextComesAfterTheEndOfOptionsAsOneLine) {
    // An option-looking text must stay text: "-w" would otherwise write a file.
    const QString text = QStringLiteral("-w /tmp/x \"引号\"\r\n第二行");
    EXPECT_EQ(speech.speakText(text, 2, 80), QString());
    EXPECT_EQ(started(), QStringList({"-v", "cmn", "-s", "220", "-a", "80", "--",
                                      "-w /tmp/x \"引号\"  第二行"}));
}

TEST_F(SpeechArgs, GbkFileIsSpokenAsChinese) {
    const QString text = QStringLiteral("今天天气很好，我们出去散步吧。明天还要上班。");
    const QString path = dir.filePath(QStringLiteral("gbk.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder gbk("GB18030");
    f.write(gbk.encode(text));
    f.close();
    EXPECT_EQ(speech.speakFile(path, -10, 100), QString());
    const QStringList args = started();
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args.last(), text);
    EXPECT_EQ(args.mid(0, 6), QStringList({"-v", "cmn", "-s", "80", "-a", "100"}));
}

TEST_F(SpeechArgs, NothingToSayIsAnErrorNotAStart) {
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\r\n  \n");
    f.close();
    const QString gone = dir.filePath(QStringLiteral("无.txt"));
    EXPECT_EQ(speech.speakText(QStringLiteral(" \n"), 0, 80), "【播放语音】没有要播放的文本");
    EXPECT_EQ(speech.speakFile(gone, 0, 80), "【播放语音】文件不存在：" + gone);
    EXPECT_EQ(speech.speakFile(empty, 0, 80), "【播放语音】文件中没有文本：" + empty);
    // Too long for one argument: refused with advice instead of a start that cannot work.
    EXPECT_EQ(speech.speakText(QString(40001, QChar(0x4E00)), 0, 80),
              "【播放语音】文本太长（40001 个字符），请将文本分段做成多个任务");
    EXPECT_TRUE(runner.calls().isEmpty());
}

// Seconds of sound in a PCM wave file, from its byte rate and data size.
double waveSeconds(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    auto u32 = [&](int at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
               quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
    };
    const quint32 byteRate = u32(28);
    const int data = bytes.indexOf("data", 12);
    if (byteRate == 0 || data < 0)
        return -1;
    return double(bytes.size() - (data + 8)) / byteRate;
}

TEST(LinuxSpeechWave, EspeakWritesTheTaskTextAtItsSpeed) {
    if (!haveEspeak())
        GTEST_SKIP() << "espeak-ng is not installed (Debian package espeak-ng)";
    QTemporaryDir dir;
    LinuxCommandRunner runner;
    auto seconds = [&](const QString &text, int speed) {
        const QString wav = dir.filePath(QStringLiteral("out.wav"));
        QFile::remove(wav);
        LinuxSpeech speech(runner, wav);
        const QString error = speech.speakText(text, speed, 80);
        EXPECT_EQ(error, QString()) << text.toStdString();
        return waveSeconds(wav);
    };
    const QString shortText = QStringLiteral("你好");
    const QString longText = QStringLiteral("你好，今天我们一起去公园散步，然后回家吃晚饭。");
    const double shortNormal = seconds(shortText, 0);
    const double longNormal = seconds(longText, 0);
    const double longFast = seconds(longText, 10);
    const double longSlow = seconds(longText, -10);
    EXPECT_GT(shortNormal, 0.2);
    EXPECT_GT(longNormal, shortNormal * 3);
    EXPECT_LT(longFast, longNormal * 0.7);
    EXPECT_GT(longSlow, longNormal * 1.5);
}

TEST(LinuxSpeechWave, GbkFileSoundsLikeTheSameTextTyped) {
    if (!haveEspeak())
        GTEST_SKIP() << "espeak-ng is not installed (Debian package espeak-ng)";
    QTemporaryDir dir;
    LinuxCommandRunner runner;
    const QString text = QStringLiteral("我们明天早上八点在学校门口见面。");
    const QString path = dir.filePath(QStringLiteral("gbk.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder gbk("GB18030");
    f.write(gbk.encode(text));
    f.close();
    auto wave = [&](bool fromFile) {
        const QString wav =
            dir.filePath(fromFile ? QStringLiteral("file.wav") : QStringLiteral("text.wav"));
        LinuxSpeech speech(runner, wav);
        EXPECT_EQ(fromFile ? speech.speakFile(path, 0, 80) : speech.speakText(text, 0, 80),
                  QString());
        QFile w(wav);
        return w.open(QIODevice::ReadOnly) ? w.readAll() : QByteArray();
    };
    const QByteArray typed = wave(false);
    ASSERT_GT(typed.size(), 1000);
    EXPECT_EQ(wave(true), typed);
}

TEST(WinSpeech, QuotesAndLineBreaksCannotSplitTheArguments) {
    FakeCommandRunner runner;
    WinSpeech speech(runner);
    speech.speakText(QStringLiteral("他说\"走\"\r\n吧\\"), -3, 90);
    speech.speakFile(QStringLiteral("C:\\文本\\a b.txt"), 4, 50);
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    // The trailing backslash is doubled so that the closing quote still closes.
    EXPECT_EQ(calls[0].nativeArguments, "speak text \"他说＂走＂吧\\\\\" -3 90");
    EXPECT_EQ(calls[1].nativeArguments, "speak file \"C:\\文本\\a b.txt\" 4 50");
    EXPECT_TRUE(calls[0].program.endsWith(QStringLiteral("nircmd.exe")));
}

} // namespace

#endif
