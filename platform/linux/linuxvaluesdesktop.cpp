#include "platform/linux/linuxvaluesdesktop.h"

#include "core/diag.h"
#include "platform/commandrunner.h"
#include "platform/linux/linuxtone.h"
#include "platform/linux/linuxtool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>

using linuxtool::labelled;

namespace {

const LinuxTool PACTL{QStringLiteral("pactl"), QStringLiteral("pulseaudio-utils")};
const LinuxTool PAPLAY{QStringLiteral("paplay"), QStringLiteral("pulseaudio-utils")};
const LinuxTool APLAY{QStringLiteral("aplay"), QStringLiteral("alsa-utils")};
const LinuxTool BRIGHTNESSCTL{QStringLiteral("brightnessctl"), QStringLiteral("brightnessctl")};
const LinuxTool XRANDR{QStringLiteral("xrandr"), QStringLiteral("x11-xserver-utils")};
const LinuxTool XDG_OPEN{QStringLiteral("xdg-open"), QStringLiteral("xdg-utils")};

const QString STR_VOLUME_LABEL = QStringLiteral("调整音量");
const QString STR_BEEP_LABEL = QStringLiteral("播放蜂鸣声");
const QString STR_BRIGHTNESS_LABEL = QStringLiteral("设置屏幕亮度");
const QString STR_LINK_LABEL = QStringLiteral("打开链接");

// A player that has not finished this long after the tone's end is stuck.
constexpr int INT_PLAYER_SLACK_MS = 15000;

QString soundFailure(const LinuxToolRun &run) {
    if (run.output.contains(QLatin1String("Connection failure")) ||
        run.output.contains(QLatin1String("Connection refused")))
        return QStringLiteral("无法连接声音服务（%1），请安装并启动 pulseaudio 或 pipewire-pulse")
            .arg(run.output);
    return run.failure;
}

} // namespace

namespace linuxvalues {

QStringList channelVolumes(const QString &sinkVolume, int left, int right) {
    // "Volume: front-left: 65536 / 100% / 0.00 dB,   front-right: 65536 / 100% / 0.00 dB"
    static const QRegularExpression channel(QStringLiteral("([a-z0-9-]+):\\s*\\d+\\s*/"));
    const QString l = QString::number(left);
    const QString r = QString::number(right);
    const QString mean = QString::number((left + right) / 2);
    const QString firstLine = sinkVolume.section(QLatin1Char('\n'), 0, 0);
    QStringList out;
    for (auto it = channel.globalMatch(firstLine); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (name.contains(QLatin1String("left")))
            out.append(l);
        else if (name.contains(QLatin1String("right")))
            out.append(r);
        else
            out.append(mean);
    }
    if (out.isEmpty())
        return {l, r};
    return out;
}

QStringList connectedOutputs(const QString &query) {
    static const QRegularExpression connected(QStringLiteral("^(\\S+) connected\\b"),
                                              QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = connected.globalMatch(query); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

QString linkTarget(const QString &link) {
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|(mailto|tel|magnet|news|about|data):)"));
    const QString text = link.trimmed();
    if (text.isEmpty())
        return text;
    if (QFileInfo::exists(text))
        return QFileInfo(text).absoluteFilePath();
    if (scheme.match(text).hasMatch())
        return text;
    const QUrl url = QUrl::fromUserInput(text);
    const QString out = url.isValid() ? url.toString(QUrl::FullyEncoded) : text;
    // Never an option of xdg-open.
    return out.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + out : out;
}

} // namespace linuxvalues

LinuxValuesDesktop::LinuxValuesDesktop(CommandRunner &runner, const QString &backlightDir)
    : LinuxPowerDesktop(runner), m_backlightDir(backlightDir) {
    // One tone after the other, as a single speaker would sound them.
    m_beeps.setMaxThreadCount(1);
}

LinuxValuesDesktop::~LinuxValuesDesktop() {
    m_beeps.waitForDone();
}

QString LinuxValuesDesktop::setVolume(int left, int right) {
    const LinuxToolRun current = linuxtool::run(
        runner(), PACTL, {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
    if (!current.ok())
        return labelled(STR_VOLUME_LABEL, soundFailure(current));
    const QStringList arguments =
        QStringList{QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@")} +
        linuxvalues::channelVolumes(current.output, left, right);
    const LinuxToolRun set = linuxtool::run(runner(), PACTL, arguments);
    return labelled(STR_VOLUME_LABEL, set.ok() ? QString() : soundFailure(set));
}

QString LinuxValuesDesktop::playerPath(QString *failure) const {
    for (const LinuxTool &tool : {PAPLAY, APLAY}) {
        const QString path = linuxtool::find(tool);
        if (!path.isEmpty())
            return path;
    }
    *failure = linuxtool::missingText(QList<LinuxTool>{PAPLAY, APLAY});
    return QString();
}

QString LinuxValuesDesktop::beep(int frequency, int durationMs) {
    if (frequency < tone::INT_MIN_FREQUENCY || frequency > tone::INT_MAX_FREQUENCY)
        return labelled(STR_BEEP_LABEL, QStringLiteral("频率 %1 赫兹超出可播放的范围（%2～%3）")
                                            .arg(frequency)
                                            .arg(tone::INT_MIN_FREQUENCY)
                                            .arg(tone::INT_MAX_FREQUENCY));
    QString failure;
    if (playerPath(&failure).isEmpty())
        return labelled(STR_BEEP_LABEL, failure);
    if (durationMs <= 0)
        return QString();
    m_beeps.start([this, frequency, durationMs] {
        const QString error = playTone(frequency, durationMs);
        if (!error.isEmpty())
            diag::write(
                QStringLiteral("beep %1 Hz %2 ms: %3").arg(frequency).arg(durationMs).arg(error));
    });
    return QString();
}

QString LinuxValuesDesktop::playTone(int frequency, int durationMs) {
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
    const LinuxToolRun run = linuxtool::run(runner(), tool, arguments, ms + INT_PLAYER_SLACK_MS);
    return labelled(STR_BEEP_LABEL, run.ok() ? QString() : soundFailure(run));
}

bool LinuxValuesDesktop::waitForBeeps(int ms) {
    return m_beeps.waitForDone(ms);
}

QString LinuxValuesDesktop::setBrightness(int level) {
    const int percent = std::clamp(level, 0, 100);
    const QDir backlight(m_backlightDir);
    const bool hasBacklight =
        backlight.exists() &&
        !backlight.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    if (hasBacklight) {
        const LinuxToolRun run =
            linuxtool::run(runner(), BRIGHTNESSCTL,
                           {QStringLiteral("--class=backlight"), QStringLiteral("set"),
                            QString::number(percent) + QLatin1Char('%')});
        return labelled(STR_BRIGHTNESS_LABEL, run.failure);
    }
    // Without a backlight the picture itself is dimmed, output by output.
    if (const QString missing = linuxtool::noDisplay(); !missing.isEmpty())
        return labelled(STR_BRIGHTNESS_LABEL, missing);
    const LinuxToolRun query = linuxtool::run(runner(), XRANDR, {QStringLiteral("--query")});
    if (!query.ok())
        return labelled(STR_BRIGHTNESS_LABEL, query.failure);
    const QStringList outputs = linuxvalues::connectedOutputs(query.output);
    if (outputs.isEmpty())
        return labelled(STR_BRIGHTNESS_LABEL, QStringLiteral("没有找到已连接的显示输出"));
    const QString value = QString::number(percent / 100.0, 'f', 2);
    QStringList failures;
    for (const QString &output : outputs) {
        const LinuxToolRun run = linuxtool::run(
            runner(), XRANDR,
            {QStringLiteral("--output"), output, QStringLiteral("--brightness"), value});
        if (!run.ok())
            failures.append(output + QStringLiteral("：") + run.failure);
    }
    return labelled(STR_BRIGHTNESS_LABEL, failures.join(QStringLiteral("；")));
}

QString LinuxValuesDesktop::openLink(const QString &link) {
    const QString target = linuxvalues::linkTarget(link);
    if (target.isEmpty())
        return labelled(STR_LINK_LABEL, QStringLiteral("链接为空"));
    const QString opener = linuxtool::find(XDG_OPEN);
    if (opener.isEmpty())
        return labelled(STR_LINK_LABEL, linuxtool::missingText(XDG_OPEN));
    // Not waited for: xdg-open stays until the program it started has ended.
    if (!runner().startDetached(opener, {target}))
        return labelled(STR_LINK_LABEL, QStringLiteral("无法启动 xdg-open"));
    return QString();
}
