#include "app/setupopener.h"

#include "dialogs/setupdialog.h"
#include "platform/autostart.h"

std::function<void(QWidget *, int, HotkeyChanger, SetupCallback)>
settingsOpener(Autostart *autostart, const QString &executablePath, const QStringList &arguments) {
    return [autostart, executablePath, arguments](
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
        openSetup(owner, links);
    };
}
