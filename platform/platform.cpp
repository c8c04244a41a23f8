#include "platform/platform.h"

#include "platform/autostart.h"
#include "platform/commandrunner.h"
#include "platform/displaycontrol.h"
#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/filetypes.h"
#include "platform/hotkey.h"
#include "platform/inputcontrol.h"
#include "platform/launcher.h"
#include "platform/linkopener.h"
#include "platform/mailer.h"
#include "platform/network.h"
#include "platform/processes.h"
#include "platform/screengrabber.h"
#include "platform/secrets.h"
#include "platform/servicecontrol.h"
#include "platform/sessioncontrol.h"
#include "platform/soundcontrol.h"
#include "platform/speech.h"
#include "platform/waketimer.h"
#include "platform/windowcontrol.h"

Platform::Platform() = default;
Platform::~Platform() = default;

Services Platform::services(Clock *clock, GuiHost *host) const {
    Services s;
    s.runner = runner.get();
    s.sound = sound.get();
    s.display = display.get();
    s.session = session.get();
    s.linkOpener = linkOpener.get();
    s.processes = processes.get();
    s.serviceControl = serviceControl.get();
    s.network = network.get();
    s.drives = drives.get();
    s.autostart = autostart.get();
    s.fileTypes = fileTypes.get();
    s.secrets = secrets.get();
    s.mailer = mailer.get();
    s.environment = environment.get();
    s.hotkey = hotkey.get();
    s.keyboard = keyboard.get();
    s.mouse = mouse.get();
    s.speech = speech.get();
    s.windows = windows.get();
    s.screenshots = screenshots.get();
    s.clock = clock;
    s.host = host;
    s.launcher = launcher.get();
    s.wakeTimer = wakeTimer.get();
    return s;
}
