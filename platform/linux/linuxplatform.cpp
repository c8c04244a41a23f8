#include "platform/platform.h"

#include "platform/linux/linuxautostart.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxdesktop.h"
#include "platform/linux/linuxenvironment.h"

std::unique_ptr<Platform> Platform::create() {
    auto p = std::make_unique<Platform>();
    p->runner = std::make_unique<LinuxCommandRunner>();
    p->desktop = std::make_unique<LinuxDesktop>();
    p->environment = std::make_unique<LinuxEnvironment>();
    p->autostart = std::make_unique<LinuxAutostart>();
    return p;
}
