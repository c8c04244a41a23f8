#include "kinds/power/poweractions.h"

#include "platform/desktop.h"
#include "platform/services.h"

#include <functional>

namespace {

ActionResult onDesktop(const Services &services, const QString &label,
                       const std::function<QString(Desktop &)> &effect) {
    if (!services.desktop)
        return ActionResult::failure(QStringLiteral("【%1】本平台未提供桌面操作").arg(label));
    return ActionResult::failure(effect(*services.desktop));
}

} // namespace

ActionResult audioControl(const Services &services, int op) {
    return onDesktop(services, op == 0 ? QStringLiteral("系统静音") : QStringLiteral("恢复声音"),
                     [op](Desktop &d) { return d.setSystemMute(op == 0); });
}

ActionResult startScreenSaver(const Services &services) {
    return onDesktop(services, QStringLiteral("启动屏幕保护程序"),
                     [](Desktop &d) { return d.startScreenSaver(); });
}

ActionResult closeMonitor(const Services &services) {
    return onDesktop(services, QStringLiteral("关闭显示器"),
                     [](Desktop &d) { return d.monitorOff(); });
}

ActionResult lockSystem(const Services &services) {
    return onDesktop(services, QStringLiteral("锁定系统"),
                     [](Desktop &d) { return d.lockWorkstation(); });
}

ActionResult shutdownPC(const Services &services, int op) {
    SessionEnd how = SessionEnd::ShutDown;
    QString label = QStringLiteral("关闭系统");
    if (op == 1) {
        how = SessionEnd::Restart;
        label = QStringLiteral("重启系统");
    } else if (op == 2) {
        how = SessionEnd::LogOff;
        label = QStringLiteral("注销系统");
    }
    return onDesktop(services, label, [how](Desktop &d) { return d.endSession(how); });
}

ActionResult systemStandby(const Services &services) {
    return onDesktop(services, QStringLiteral("系统待机"), [](Desktop &d) { return d.standby(); });
}

ActionResult systemDormancy(const Services &services) {
    return onDesktop(services, QStringLiteral("系统休眠"),
                     [](Desktop &d) { return d.hibernate(); });
}

ActionResult controlMicrophone(const Services &services, int op) {
    return onDesktop(services,
                     op == 0 ? QStringLiteral("禁用话筒设备") : QStringLiteral("恢复话筒设备"),
                     [op](Desktop &d) { return d.setMicrophoneMute(op == 0); });
}
