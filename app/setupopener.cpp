#include "app/setupopener.h"

#include "dialogs/setupdialog.h"
#include "engine/scheduler.h"
#include "platform/autostart.h"
#include "platform/waketimer.h"

void applyWakeToRun(const WakeLinks &wake, bool on) {
    if (wake.scheduler)
        wake.scheduler->setWakeTimer(on ? wake.timer : nullptr);
}

std::function<void(QWidget *, int, HotkeyChanger, SetupCallback)>
settingsOpener(Autostart *autostart, const QString &executablePath, WakeLinks wake,
               const QStringList &arguments) {
    return [autostart, executablePath, wake, arguments](
               QWidget *owner, int tipTime, HotkeyChanger changeHotkey, SetupCallback callback) {
        SetupLinks links;
        links.tipTime = tipTime;
        links.changeHotkey = std::move(changeHotkey);
        links.applied = std::move(callback);
        if (autostart) {
            links.autostartRegistered = [autostart, executablePath, arguments] {
                return autostart->isRegistered(STR_AUTOSTART_NAME, executablePath, arguments);
            };
            links.setAutostart = [autostart, executablePath, arguments](bool on) {
                return on ? autostart->setRegistered(STR_AUTOSTART_NAME, executablePath, arguments)
                          : autostart->removeRegistered(STR_AUTOSTART_NAME);
            };
        }
        if (wake.timer) {
            links.wakeUnavailable = [timer = wake.timer] { return timer->unavailableReason(); };
            links.setWakeToRun = [wake](bool on) { applyWakeToRun(wake, on); };
        }
        openSetup(owner, links);
    };
}
