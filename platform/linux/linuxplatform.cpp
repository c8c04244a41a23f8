#include "platform/platform.h"

#include "platform/linux/linuxautostart.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxdesktop.h"
#include "platform/linux/linuxenvironment.h"
#include "platform/linux/x11hotkey.h"

std::unique_ptr<Platform> Platform::create() {
    auto p = std::make_unique<Platform>();
    p->runner = std::make_unique<LinuxCommandRunner>();
    p->desktop = std::make_unique<LinuxDesktop>(*p->runner);
    p->environment = std::make_unique<LinuxEnvironment>();
    p->autostart = std::make_unique<LinuxAutostart>();
    p->hotkey = std::make_unique<X11Hotkey>();
    return p;
}
