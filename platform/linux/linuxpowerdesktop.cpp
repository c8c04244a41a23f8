#include "platform/linux/linuxpowerdesktop.h"

#include "platform/commandrunner.h"

#include <QStandardPaths>

namespace {

// No tool here should take long; one that hangs must not hold its run forever.
constexpr int INT_TOOL_LIMIT_MS = 30000;
constexpr int INT_OUTPUT_CHARS = 200;

struct Tool {
    QString name;
    QString package;
};

const Tool PACTL{QStringLiteral("pactl"), QStringLiteral("pulseaudio-utils")};
const Tool XSET{QStringLiteral("xset"), QStringLiteral("x11-xserver-utils")};
const Tool LOGINCTL{QStringLiteral("loginctl"), QStringLiteral("systemd")};
const Tool SYSTEMCTL{QStringLiteral("systemctl"), QStringLiteral("systemd")};
const Tool XDG_SCREENSAVER{QStringLiteral("xdg-screensaver"), QStringLiteral("xdg-utils")};

struct ToolRun {
    QString failure; // why it did not work, without the label; empty on success
    QString output;
};

QString labelled(const QString &label, const QString &failure) {
    return failure.isEmpty() ? QString()
                             : QStringLiteral("【") + label + QStringLiteral("】") + failure;
}

ToolRun runTool(CommandRunner &runner, const Tool &tool, const QStringList &arguments) {
    const QString path = QStandardPaths::findExecutable(tool.name);
    if (path.isEmpty())
        return {QStringLiteral("未找到 %1 命令，请安装 %2 软件包").arg(tool.name, tool.package),
                {}};
    const ProcessRun run = runner.runWaited(path, arguments, INT_TOOL_LIMIT_MS, true);
    QString output = QString::fromLocal8Bit(run.output).trimmed();
    if (output.size() > INT_OUTPUT_CHARS)
        output = output.left(INT_OUTPUT_CHARS) + QStringLiteral("…");
    if (!run.started)
        return {QStringLiteral("无法启动 %1").arg(tool.name), output};
    if (run.timedOut)
        return {QStringLiteral("%1 在 %2 秒内没有结束，已被终止")
                    .arg(tool.name)
                    .arg(INT_TOOL_LIMIT_MS / 1000),
                output};
    if (!run.finished || run.exitCode != 0) {
        QString failure =
            QStringLiteral("%1 执行失败（退出码 %2）").arg(tool.name).arg(run.exitCode);
        if (!output.isEmpty())
            failure += QStringLiteral("：") + output;
        return {failure, output};
    }
    return {QString(), output};
}

// pactl fails the same way for every command when no sound server answers.
QString soundFailure(const ToolRun &run) {
    if (run.output.contains(QLatin1String("Connection failure")) ||
        run.output.contains(QLatin1String("Connection refused")))
        return QStringLiteral("无法连接声音服务（%1），请安装并启动 pulseaudio 或 pipewire-pulse")
            .arg(run.output);
    return run.failure;
}

QString setMute(CommandRunner &runner, const QString &label, const QString &verb,
                const QString &device, bool mute) {
    const ToolRun run =
        runTool(runner, PACTL, {verb, device, mute ? QStringLiteral("1") : QStringLiteral("0")});
    return labelled(label, run.failure.isEmpty() ? QString() : soundFailure(run));
}

QString noDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("没有可用的 X11 显示（未设置 DISPLAY），本功能需要在 X11 桌面中使用");
    return QString();
}

// "xset q" prints a DPMS section only when the server has the extension and can use it;
// "xset dpms force off" exits 0 on a server without it, so its exit code proves nothing.
bool dpmsAvailable(const QString &query) {
    return query.contains(QLatin1String("DPMS is Enabled")) ||
           query.contains(QLatin1String("DPMS is Disabled"));
}

} // namespace

QString LinuxPowerDesktop::setSystemMute(bool mute) {
    return setMute(m_runner, mute ? QStringLiteral("系统静音") : QStringLiteral("恢复声音"),
                   QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), mute);
}

QString LinuxPowerDesktop::setMicrophoneMute(bool mute) {
    return setMute(m_runner, mute ? QStringLiteral("禁用话筒设备") : QStringLiteral("恢复话筒设备"),
                   QStringLiteral("set-source-mute"), QStringLiteral("@DEFAULT_SOURCE@"), mute);
}

QString LinuxPowerDesktop::startScreenSaver() {
    const QString label = QStringLiteral("启动屏幕保护程序");
    if (const QString missing = noDisplay(); !missing.isEmpty())
        return labelled(label, missing);
    return labelled(
        label, runTool(m_runner, XSET, {QStringLiteral("s"), QStringLiteral("activate")}).failure);
}

QString LinuxPowerDesktop::monitorOff() {
    const QString label = QStringLiteral("关闭显示器");
    if (const QString missing = noDisplay(); !missing.isEmpty())
        return labelled(label, missing);
    const ToolRun query = runTool(m_runner, XSET, {QStringLiteral("q")});
    if (!query.failure.isEmpty())
        return labelled(label, query.failure);
    if (!dpmsAvailable(query.output))
        return labelled(label, QStringLiteral("当前 X 服务器不支持 DPMS 电源管理，无法关闭显示器"));
    return labelled(
        label, runTool(m_runner, XSET,
                       {QStringLiteral("dpms"), QStringLiteral("force"), QStringLiteral("off")})
                   .failure);
}

QString LinuxPowerDesktop::lockWorkstation() {
    const ToolRun logind = runTool(m_runner, LOGINCTL, {QStringLiteral("lock-session")});
    if (logind.failure.isEmpty())
        return QString();
    const ToolRun xdg = runTool(m_runner, XDG_SCREENSAVER, {QStringLiteral("lock")});
    if (xdg.failure.isEmpty())
        return QString();
    return labelled(QStringLiteral("锁定系统"),
                    logind.failure + QStringLiteral("；") + xdg.failure);
}

QString LinuxPowerDesktop::standby() {
    return labelled(QStringLiteral("系统待机"),
                    runTool(m_runner, SYSTEMCTL, {QStringLiteral("suspend")}).failure);
}

QString LinuxPowerDesktop::hibernate() {
    return labelled(QStringLiteral("系统休眠"),
                    runTool(m_runner, SYSTEMCTL, {QStringLiteral("hibernate")}).failure);
}

QString LinuxPowerDesktop::endSession(SessionEnd how) {
    switch (how) {
    case SessionEnd::LogOff:
        // An empty session id stands for the caller's own session.
        return labelled(
            QStringLiteral("注销系统"),
            runTool(m_runner, LOGINCTL,
                    {QStringLiteral("terminate-session"), qEnvironmentVariable("XDG_SESSION_ID")})
                .failure);
    case SessionEnd::Restart:
        return labelled(QStringLiteral("重启系统"),
                        runTool(m_runner, SYSTEMCTL, {QStringLiteral("reboot")}).failure);
    case SessionEnd::ShutDown:
        break;
    }
    return labelled(QStringLiteral("关闭系统"),
                    runTool(m_runner, SYSTEMCTL, {QStringLiteral("poweroff")}).failure);
}
