#include "platform/linux/linuxsound.h"

#include "core/diag.h"
#include "platform/linux/linuxtone.h"
#include "platform/linux/linuxtool.h"
#include "platform/linux/linuxvalues.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <future>
#include <memory>

using linuxtool::labelled;

namespace {

// Enough of a tool's complaint to tell the user what went wrong.
constexpr int INT_OUTPUT_CHARS = 200;
// A player that has not finished this long after the tone's end is stuck.
constexpr int INT_PLAYER_SLACK_MS = 15000;

const LinuxTool PACTL{QStringLiteral("pactl"), QStringLiteral("pulseaudio-utils")};
const LinuxTool PAPLAY{QStringLiteral("paplay"), QStringLiteral("pulseaudio-utils")};
const LinuxTool APLAY{QStringLiteral("aplay"), QStringLiteral("alsa-utils")};

const QString STR_VOLUME_LABEL = QStringLiteral("调整音量");
const QString STR_BEEP_LABEL = QStringLiteral("播放蜂鸣声");

// Sound clients fail the same way for every command when no sound server answers.
QString soundFailure(const LinuxToolRun &run) {
    if (run.output.contains(QLatin1String("Connection failure")) ||
        run.output.contains(QLatin1String("Connection refused")))
        return QStringLiteral("无法连接声音服务（%1），请安装并启动 pulseaudio 或 pipewire-pulse")
            .arg(run.output.left(INT_OUTPUT_CHARS));
    return run.failure;
}

QString playerPath(QString *failure) {
    for (const LinuxTool &tool : {PAPLAY, APLAY}) {
        const QString path = linuxtool::find(tool);
        if (!path.isEmpty())
            return path;
    }
    *failure = linuxtool::missingText(QList<LinuxTool>{PAPLAY, APLAY});
    return QString();
}

} // namespace

LinuxSound::LinuxSound(CommandRunner &runner) : m_runner(runner) {
    // One tone after the other, as a single speaker would sound them.
    m_beeps.setMaxThreadCount(1);
}

LinuxSound::~LinuxSound() {
    m_beeps.waitForDone();
}

QString LinuxSound::setMute(const QString &label, const QString &verb, const QString &device,
                            bool mute) {
    const LinuxToolRun run = linuxtool::run(
        m_runner, PACTL, {verb, device, mute ? QStringLiteral("1") : QStringLiteral("0")});
    return labelled(label, run.ok() ? QString() : soundFailure(run));
}

QString LinuxSound::setSystemMute(bool mute) {
    return setMute(mute ? QStringLiteral("系统静音") : QStringLiteral("恢复声音"),
                   QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), mute);
}

QString LinuxSound::setMicrophoneMute(bool mute) {
    return setMute(mute ? QStringLiteral("禁用话筒设备") : QStringLiteral("恢复话筒设备"),
                   QStringLiteral("set-source-mute"), QStringLiteral("@DEFAULT_SOURCE@"), mute);
}

QString LinuxSound::setVolume(int left, int right) {
    const LinuxToolRun current = linuxtool::run(
        m_runner, PACTL, {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
    if (!current.ok())
        return labelled(STR_VOLUME_LABEL, soundFailure(current));
    const QStringList arguments =
        QStringList{QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@")} +
        linuxvalues::channelVolumes(current.output, left, right);
    const LinuxToolRun set = linuxtool::run(m_runner, PACTL, arguments);
    return labelled(STR_VOLUME_LABEL, set.ok() ? QString() : soundFailure(set));
}

QString LinuxSound::beepRefusal(int frequency) const {
    if (frequency < tone::INT_MIN_FREQUENCY || frequency > tone::INT_MAX_FREQUENCY)
        return labelled(STR_BEEP_LABEL, QStringLiteral("频率 %1 赫兹超出可播放的范围（%2～%3）")
                                            .arg(frequency)
                                            .arg(tone::INT_MIN_FREQUENCY)
                                            .arg(tone::INT_MAX_FREQUENCY));
    QString failure;
    if (playerPath(&failure).isEmpty())
        return labelled(STR_BEEP_LABEL, failure);
    return QString();
}

QString LinuxSound::beep(int frequency, int durationMs) {
    const QString refusal = beepRefusal(frequency);
    if (!refusal.isEmpty() || durationMs <= 0)
        return refusal;
    m_beeps.start([this, frequency, durationMs] {
        const QString error = playTone(frequency, durationMs);
        if (!error.isEmpty())
            diag::write(
                QStringLiteral("beep %1 Hz %2 ms: %3").arg(frequency).arg(durationMs).arg(error));
    });
    return QString();
}

QString LinuxSound::beepAndWait(int frequency, int durationMs) {
    const QString refusal = beepRefusal(frequency);
    if (!refusal.isEmpty() || durationMs <= 0)
        return refusal;
    auto played = std::make_shared<std::promise<QString>>();
    std::future<QString> error = played->get_future();
    m_beeps.start([this, frequency, durationMs, played] {
        played->set_value(playTone(frequency, durationMs));
    });
    return error.get();
}

QString LinuxSound::playTone(int frequency, int durationMs) {
    QString failure;
    const QString player = playerPath(&failure);
    if (player.isEmpty())
        return labelled(STR_BEEP_LABEL, failure);
    const int ms = std::clamp(durationMs, 0, tone::INT_MAX_DURATION_MS);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vellorin-beep-XXXXXX.wav"));
    if (!file.open() || file.write(tone::wav(tone::samples(frequency, ms))) < 0 || !file.flush())
        return labelled(STR_BEEP_LABEL,
                        QStringLiteral("无法写入临时声音文件：") + file.errorString());
    const bool alsa = QFileInfo(player).fileName() == APLAY.name;
    const QStringList arguments =
        alsa ? QStringList{QStringLiteral("-q"), file.fileName()} : QStringList{file.fileName()};
    const LinuxTool tool = alsa ? APLAY : PAPLAY;
    const LinuxToolRun run = linuxtool::run(m_runner, tool, arguments, ms + INT_PLAYER_SLACK_MS);
    return labelled(STR_BEEP_LABEL, run.ok() ? QString() : soundFailure(run));
}

bool LinuxSound::waitForBeeps(int ms) {
    return m_beeps.waitForDone(ms);
}
