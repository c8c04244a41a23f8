#include "kinds/values/valuesactions.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "core/taskstore.h"
#include "core/guihost.h"
#include "platform/commandrunner.h"
#include "platform/displaycontrol.h"
#include "platform/launcher.h"
#include "platform/linkopener.h"
#include "platform/services.h"
#include "platform/soundcontrol.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int INT_RAW_VOLUME_MAX = 65535;

} // namespace

int rawVolumeLevel(int percent) {
    return std::clamp(percent, 0, 100) * INT_RAW_VOLUME_MAX / 100;
}

ActionResult audioVolume(const Services &services, int left, int right) {
    const int rawLeft = rawVolumeLevel(left);
    const int rawRight = right == 0 ? rawLeft : rawVolumeLevel(right);
    return ActionResult::errorOrSuccess(services.sound->setVolume(rawLeft, rawRight));
}

ActionResult playBeep(const Services &services, int frequency, int duration) {
    return ActionResult::errorOrSuccess(services.sound->beep(frequency, duration));
}

ActionResult beepTask(const Services &services, int frequency, int duration) {
    return ActionResult::errorOrSuccess(services.sound->beepAndWait(frequency, duration));
}

ActionResult openWebFromUrl(const Services &services, const QString &link) {
    const ActionResult result = ActionResult::errorOrSuccess(services.linkOpener->openLink(link));
    if (!result.ok())
        diag::write(QStringLiteral("link not opened: ") + result.error);
    return result;
}

ActionResult setClipboardText(const Services &services, const QString &text) {
    if (!services.host || !services.host->setClipboardText(text)) {
        diag::write(QStringLiteral("clipboard did not take %1 characters").arg(text.size()));
        return ActionResult::failure(STR_CLIPBOARD_ERROR);
    }
    if (services.launcher)
        if (const QString lost = services.launcher->confirmClipboardText(text); !lost.isEmpty())
            return ActionResult::failure(QStringLiteral("【复制文本内容】") + lost);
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

namespace {

// A line as named in a log row: on one line, and not longer than a row should be.
QString shownLine(const QString &line) {
    constexpr int INT_SHOWN_CHARS = 200;
    QString shown = line.trimmed();
    shown.replace(QChar(0), QStringLiteral("\\0"));
    if (shown.size() > INT_SHOWN_CHARS)
        shown = shown.left(INT_SHOWN_CHARS) + QStringLiteral("…");
    return shown;
}

} // namespace

ActionResult executeCommands(const Services &services, const QString &lines, qint64 taskId,
                             const QString &taskName) {
    QStringList notStarted;
    const QStringList all = commandLines(lines);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString shown = shownLine(all.at(i));
        CommandRunner::LineEnded ended = [taskId, taskName, shown](int status) {
            if (status == 0)
                return;
            const QString text =
                status < 0 ? QStringLiteral("【批量运行命令】命令“%1”被异常终止").arg(shown)
                           : QStringLiteral("【批量运行命令】命令“%1”结束，退出码 %2")
                                 .arg(shown)
                                 .arg(status);
            diag::write(
                QStringLiteral("batch line ended with status %1: %2").arg(status).arg(shown));
            if (taskId > 0)
                addErrorLogs(taskId, taskName, kinds::BatchCommands, text);
        };
        const QString error = services.runner->startShellDetached(all.at(i), std::move(ended));
        if (!error.isEmpty()) {
            diag::write(QStringLiteral("batch line not started: %1 (%2)").arg(shown, error));
            notStarted.append(QStringLiteral("第%1行“%2”（%3）").arg(i + 1).arg(shown, error));
        }
    }
    if (!notStarted.isEmpty())
        return ActionResult::failure(QStringLiteral("【批量运行命令】命令无法启动：") +
                                     notStarted.join(QStringLiteral("；")));
    return ActionResult::success();
}

ActionResult monitorBrightness(const Services &services, int level) {
    return ActionResult::errorOrSuccess(services.display->setBrightness(level));
}
