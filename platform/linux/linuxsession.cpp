#include "platform/linux/linuxsession.h"

#include "platform/linux/linuxtool.h"

namespace {

using linuxtool::labelled;

const LinuxTool LOGINCTL{QStringLiteral("loginctl"), QStringLiteral("systemd")};
const LinuxTool SYSTEMCTL{QStringLiteral("systemctl"), QStringLiteral("systemd")};
const LinuxTool XDG_SCREENSAVER{QStringLiteral("xdg-screensaver"), QStringLiteral("xdg-utils")};

} // namespace

QString LinuxSession::lockWorkstation() {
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

QString LinuxSession::standby() {
    return labelled(QStringLiteral("系统待机"),
                    linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("suspend")}).failure);
}

QString LinuxSession::hibernate() {
    return labelled(QStringLiteral("系统休眠"),
                    linuxtool::run(m_runner, SYSTEMCTL, {QStringLiteral("hibernate")}).failure);
}

QString LinuxSession::endSession(SessionEnd how) {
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
