#include "platform/linux/linuxpowerdesktop.h"

#include "platform/linux/linuxtool.h"

namespace {

using linuxtool::labelled;
using linuxtool::noDisplay;

// Enough of a tool's complaint to tell the user what went wrong.
constexpr int INT_OUTPUT_CHARS = 200;

const LinuxTool PACTL{QStringLiteral("pactl"), QStringLiteral("pulseaudio-utils")};
const LinuxTool XSET{QStringLiteral("xset"), QStringLiteral("x11-xserver-utils")};
const LinuxTool LOGINCTL{QStringLiteral("loginctl"), QStringLiteral("systemd")};
const LinuxTool SYSTEMCTL{QStringLiteral("systemctl"), QStringLiteral("systemd")};
const LinuxTool XDG_SCREENSAVER{QStringLiteral("xdg-screensaver"), QStringLiteral("xdg-utils")};

// pactl fails the same way for every command when no sound server answers.
QString soundFailure(const LinuxToolRun &run) {
    if (run.output.contains(QLatin1String("Connection failure")) ||
        run.output.contains(QLatin1String("Connection refused")))
        return QStringLiteral("无法连接声音服务（%1），请安装并启动 pulseaudio 或 pipewire-pulse")
            .arg(run.output.left(INT_OUTPUT_CHARS));
    return run.failure;
}

QString setMute(CommandRunner &runner, const QString &label, const QString &verb,
                const QString &device, bool mute) {
    const LinuxToolRun run = linuxtool::run(
        runner, PACTL, {verb, device, mute ? QStringLiteral("1") : QStringLiteral("0")});
    return labelled(label, run.failure.isEmpty() ? QString() : soundFailure(run));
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
        label,
        linuxtool::run(m_runner, XSET, {QStringLiteral("s"), QStringLiteral("activate")}).failure);
}

QString LinuxPowerDesktop::monitorOff() {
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

QString LinuxPowerDesktop::lockWorkstation() {
    const LinuxToolRun logind =
        linuxtool::run(m_runner, LOGINCTL, {QStringLiteral("lock-session")});
    if (logind.failure.isEmpty())
        return QString();
    const LinuxToolRun xdg = linuxtool::run(m_runner, XDG_SCREENSAVER, {QStringLiteral("lock")});
    if (xdg.failure.isEmpty())
        return QString();
    return labelled(QStringLiteral("锁定系统"),
                    logind.failure + QStringLiteral("；") + xdg.failure);
}

QString LinuxPowerDesktop::standby() {
    return labelled(QStringLiteral("系统待机"),
                    linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("suspend")}).failure);
}

QString LinuxPowerDesktop::hibernate() {
    return labelled(QStringLiteral("系统休眠"),
                    linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("hibernate")}).failure);
}

QString LinuxPowerDesktop::endSession(SessionEnd how) {
    switch (how) {
    case SessionEnd::LogOff:
        // An empty session id stands for the caller's own session.
        return labelled(QStringLiteral("注销系统"),
                        linuxtool::run(m_runner, LOGINCTL,
                                       {QStringLiteral("terminate-session"),
                                        qEnvironmentVariable("XDG_SESSION_ID")})
                            .failure);
    case SessionEnd::Restart:
        return labelled(QStringLiteral("重启系统"),
                        linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("reboot")}).failure);
    case SessionEnd::ShutDown:
        break;
    }
    return labelled(QStringLiteral("关闭系统"),
                    linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("poweroff")}).failure);
}
