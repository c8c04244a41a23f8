#include "kinds/values/valuesactions.h"

#include "core/diag.h"
#include "core/guihost.h"
#include "platform/commandrunner.h"
#include "platform/displaycontrol.h"
#include "platform/linkopener.h"
#include "platform/services.h"
#include "platform/soundcontrol.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int INT_RAW_VOLUME_MAX = 65535;

// The effect on the concern the bundle provides, or the failure of a bundle without it.
template <class Concern, class Effect>
ActionResult perform(Concern *concern, const QString &label, Effect effect) {
    if (!concern)
        return ActionResult::failure(QStringLiteral("【%1】本平台未提供桌面操作").arg(label));
    return ActionResult::failure(effect(*concern));
}

} // namespace

int rawVolumeLevel(int percent) {
    return std::clamp(percent, 0, 100) * INT_RAW_VOLUME_MAX / 100;
}

ActionResult audioVolume(const Services &services, int left, int right) {
    const int rawLeft = rawVolumeLevel(left);
    const int rawRight = right == 0 ? rawLeft : rawVolumeLevel(right);
    return perform(services.sound, QStringLiteral("调整音量"),
                   [=](SoundControl &s) { return s.setVolume(rawLeft, rawRight); });
}

ActionResult playBeep(const Services &services, int frequency, int duration) {
    return perform(services.sound, QStringLiteral("播放蜂鸣声"),
                   [=](SoundControl &s) { return s.beep(frequency, duration); });
}

ActionResult beepTask(const Services &services, int frequency, int duration) {
    return perform(services.sound, QStringLiteral("播放蜂鸣声"),
                   [=](SoundControl &s) { return s.beepAndWait(frequency, duration); });
}

ActionResult openWebFromUrl(const Services &services, const QString &link) {
    const ActionResult result = perform(services.linkOpener, QStringLiteral("打开链接"),
                                        [&](LinkOpener &o) { return o.openLink(link); });
    if (!result.ok())
        diag::write(QStringLiteral("link not opened: ") + result.error);
    return result;
}

ActionResult setClipboardText(const Services &services, const QString &text) {
    if (!services.host || !services.host->setClipboardText(text)) {
        diag::write(QStringLiteral("clipboard did not take %1 characters").arg(text.size()));
        return ActionResult::failure(STR_CLIPBOARD_ERROR);
    }
    return ActionResult::success();
}

QStringList commandLines(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList out;
    for (const QString &line : text.split(breaks))
        if (!line.trimmed().isEmpty())
            out.append(line);
    return out;
}

ActionResult executeCommands(const Services &services, const QString &lines) {
    if (!services.runner) {
        diag::write(QStringLiteral("batch commands not run: no command runner"));
        return ActionResult::success();
    }
    // Each line's own success is its business; only a shell that would not start is noted.
    for (const QString &line : commandLines(lines))
        if (!services.runner->startShellDetached(line))
            diag::write(QStringLiteral("batch line not started: ") + line);
    return ActionResult::success();
}

ActionResult monitorBrightness(const Services &services, int level) {
    return perform(services.display, QStringLiteral("设置屏幕亮度"),
                   [=](DisplayControl &d) { return d.setBrightness(level); });
}
