#include "kinds/family/familyregistry.h"
#include "kinds/power/poweractions.h"
#include "kinds/power/powercalls.h"

void addPowerFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({powerKinds(), decodePower});
    f.action<AudioControl>(
        [](const Services &s, const AudioControl &c) { return audioControl(s, c.op); });
    f.action<StartScreenSaver>(
        [](const Services &s, const StartScreenSaver &) { return startScreenSaver(s); });
    f.action<CloseMonitor>([](const Services &s, const CloseMonitor &) { return closeMonitor(s); });
    f.action<LockSystem>([](const Services &s, const LockSystem &) { return lockSystem(s); });
    f.action<ShutdownPC>(
        [](const Services &s, const ShutdownPC &c) { return shutdownPC(s, c.op); });
    f.action<SystemStandby>(
        [](const Services &s, const SystemStandby &) { return systemStandby(s); });
    f.action<SystemDormancy>(
        [](const Services &s, const SystemDormancy &) { return systemDormancy(s); });
    f.action<ControlMicrophone>(
        [](const Services &s, const ControlMicrophone &c) { return controlMicrophone(s, c.op); });
}
