#include "kinds/power/poweractions.h"

#include "platform/displaycontrol.h"
#include "platform/services.h"
#include "platform/sessioncontrol.h"
#include "platform/soundcontrol.h"

namespace {

// The effect on the concern the bundle provides, or the failure of a bundle without it.
template <class Concern, class Effect>
ActionResult perform(Concern *concern, const QString &label, Effect effect) {
    if (!concern)
        return ActionResult::failure(QStringLiteral("【%1】本平台未提供桌面操作").arg(label));
    return ActionResult::failure(effect(*concern));
}

} // namespace

ActionResult audioControl(const Services &services, int op) {
    return perform(services.sound,
                   op == 0 ? QStringLiteral("系统静音") : QStringLiteral("恢复声音"),
                   [op](SoundControl &s) { return s.setSystemMute(op == 0); });
}

ActionResult startScreenSaver(const Services &services) {
    return perform(services.display, QStringLiteral("启动屏幕保护程序"),
                   [](DisplayControl &d) { return d.startScreenSaver(); });
}

ActionResult closeMonitor(const Services &services) {
    return perform(services.display, QStringLiteral("关闭显示器"),
                   [](DisplayControl &d) { return d.monitorOff(); });
}

ActionResult lockSystem(const Services &services) {
    return perform(services.session, QStringLiteral("锁定系统"),
                   [](SessionControl &s) { return s.lockWorkstation(); });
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
    return perform(services.session, label, [how](SessionControl &s) { return s.endSession(how); });
}

ActionResult systemStandby(const Services &services) {
    return perform(services.session, QStringLiteral("系统待机"),
                   [](SessionControl &s) { return s.standby(); });
}

ActionResult systemDormancy(const Services &services) {
    return perform(services.session, QStringLiteral("系统休眠"),
                   [](SessionControl &s) { return s.hibernate(); });
}

ActionResult controlMicrophone(const Services &services, int op) {
    return perform(services.sound,
                   op == 0 ? QStringLiteral("禁用话筒设备") : QStringLiteral("恢复话筒设备"),
                   [op](SoundControl &s) { return s.setMicrophoneMute(op == 0); });
}
