#include "platform/linux/linuxdisplay.h"

#include "platform/linux/linuxtool.h"
#include "platform/linux/linuxvalues.h"

#include <QDir>

#include <algorithm>

using linuxtool::labelled;
using linuxtool::noDisplay;

namespace {

const LinuxTool XSET{QStringLiteral("xset"), QStringLiteral("x11-xserver-utils")};
const LinuxTool BRIGHTNESSCTL{QStringLiteral("brightnessctl"), QStringLiteral("brightnessctl")};
const LinuxTool XRANDR{QStringLiteral("xrandr"), QStringLiteral("x11-xserver-utils")};

const QString STR_BRIGHTNESS_LABEL = QStringLiteral("设置屏幕亮度");

// "xset q" prints a DPMS section only when the server has the extension and can use it;
// "xset dpms force off" exits 0 on a server without it, so its exit code proves nothing.
bool dpmsAvailable(const QString &query) {
    return query.contains(QLatin1String("DPMS is Enabled")) ||
           query.contains(QLatin1String("DPMS is Disabled"));
}

} // namespace

QString LinuxDisplay::startScreenSaver() {
    const QString label = QStringLiteral("启动屏幕保护程序");
    if (const QString missing = noDisplay(); !missing.isEmpty())
        return labelled(label, missing);
    return labelled(
        label,
        linuxtool::run(m_runner, XSET, {QStringLiteral("s"), QStringLiteral("activate")}).failure);
}

QString LinuxDisplay::monitorOff() {
    const QString label = QStringLiteral("关闭显示器");
    if (const QString missing = noDisplay(); !missing.isEmpty())
        return labelled(label, missing);
    const LinuxToolRun query = linuxtool::run(m_runner, XSET, {QStringLiteral("q")});
    if (!query.failure.isEmpty())
        return labelled(label, query.failure);
    if (!dpmsAvailable(query.output))
        return labelled(label, QStringLiteral("当前 X 服务器不支持 DPMS 电源管理，无法关闭显示器"));
    return labelled(label, linuxtool::run(m_runner, XSET,
                                          {QStringLiteral("dpms"), QStringLiteral("force"),
                                           QStringLiteral("off")})
                               .failure);
}

QString LinuxDisplay::setBrightness(int level) {
    const int percent = std::clamp(level, 0, 100);
    const QDir backlight(m_backlightDir);
    const bool hasBacklight =
        backlight.exists() &&
        !backlight.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    if (hasBacklight) {
        const LinuxToolRun run =
            linuxtool::run(m_runner, BRIGHTNESSCTL,
                           {QStringLiteral("--class=backlight"), QStringLiteral("set"),
                            QString::number(percent) + QLatin1Char('%')});
        return labelled(STR_BRIGHTNESS_LABEL, run.failure);
    }
    // Without a backlight the picture itself is dimmed, output by output.
    if (const QString missing = noDisplay(); !missing.isEmpty())
        return labelled(STR_BRIGHTNESS_LABEL, missing);
    const LinuxToolRun query = linuxtool::run(m_runner, XRANDR, {QStringLiteral("--query")});
    if (!query.ok())
        return labelled(STR_BRIGHTNESS_LABEL, query.failure);
    const QStringList outputs = linuxvalues::connectedOutputs(query.output);
    if (outputs.isEmpty())
        return labelled(STR_BRIGHTNESS_LABEL, QStringLiteral("没有找到已连接的显示输出"));
    const QString value = QString::number(percent / 100.0, 'f', 2);
    QStringList failures;
    for (const QString &output : outputs) {
        const LinuxToolRun run = linuxtool::run(
            m_runner, XRANDR,
            {QStringLiteral("--output"), output, QStringLiteral("--brightness"), value});
        if (!run.ok())
            failures.append(output + QStringLiteral("：") + run.failure);
    }
    return labelled(STR_BRIGHTNESS_LABEL, failures.join(QStringLiteral("；")));
}
