#include "platform/linux/linuxspeech.h"

#include "core/helpers.h"
#include "platform/commandrunner.h"
#include "platform/linux/linuxtool.h"

#include <QFileInfo>

#include <algorithm>

using linuxtool::labelled;

namespace {

const LinuxTool ESPEAK{QStringLiteral("espeak-ng"), QStringLiteral("espeak-ng")};
const QString STR_SPEECH_LABEL = QStringLiteral("播放语音");
// A wave file of a long text takes a while to write.
constexpr int INT_WAVE_LIMIT_MS = 120000;
// The kernel refuses a single argument above 128 KiB; the text travels as one.
constexpr qsizetype INT_TEXT_BYTES_LIMIT = 120000;

} // namespace

namespace linuxspeech {

int wordsPerMinute(int speed) {
    const EspeakRanges &r = ESPEAK_RANGES;
    const int s = std::clamp(speed, -10, 10);
    if (s < 0)
        return r.normalWpm + (r.normalWpm - r.slowestWpm) * s / 10;
    return r.normalWpm + (r.fastestWpm - r.normalWpm) * s / 10;
}

int amplitude(int volume) {
    return ESPEAK_RANGES.fullAmplitude * std::clamp(volume, 0, 100) / 100;
}

QStringList espeakArguments(const QString &text, int speed, int volume, const QString &waveFile) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList args{QStringLiteral("-v"), QStringLiteral("cmn"),
                     QStringLiteral("-s"), QString::number(wordsPerMinute(speed)),
                     QStringLiteral("-a"), QString::number(amplitude(volume))};
    if (!waveFile.isEmpty())
        args << QStringLiteral("-w") << waveFile;
    args << QStringLiteral("--") << line;
    return args;
}

} // namespace linuxspeech

QString LinuxSpeech::speakText(const QString &text, int speed, int volume) {
    if (text.trimmed().isEmpty())
        return labelled(STR_SPEECH_LABEL, QStringLiteral("没有要播放的文本"));
    if (text.toUtf8().size() > INT_TEXT_BYTES_LIMIT)
        return labelled(
            STR_SPEECH_LABEL,
            QStringLiteral("文本太长（%1 个字符），请将文本分段做成多个任务").arg(text.size()));
    const QString program = linuxtool::find(ESPEAK);
    if (program.isEmpty())
        return labelled(STR_SPEECH_LABEL, linuxtool::missingText(ESPEAK));
    const QStringList args = linuxspeech::espeakArguments(text, speed, volume, m_waveFile);
    if (m_waveFile.isEmpty()) {
        if (!m_runner.startDetached(program, args))
            return labelled(STR_SPEECH_LABEL, QStringLiteral("无法启动 espeak-ng"));
        return QString();
    }
    const LinuxToolRun run = linuxtool::run(m_runner, ESPEAK, args, INT_WAVE_LIMIT_MS);
    return labelled(STR_SPEECH_LABEL, run.failure);
}

QString LinuxSpeech::speakFile(const QString &path, int speed, int volume) {
    if (!QFileInfo(path).isFile())
        return QStringLiteral("【播放语音】文件不存在：") + path;
    const QString text = getTextfileContent(path);
    if (text.trimmed().isEmpty())
        return QStringLiteral("【播放语音】文件中没有文本：") + path;
    return speakText(text, speed, volume);
}
