#include "engine/dispatch_power.h"

#include "engine/dispatchtable.h"
#include "kinds/power/poweractions.h"

void registerPowerActions(ActionTable &table) {
    using namespace action;
    table.set<AudioControl>(
        [](const Services &s, const AudioControl &c) { return audioControl(s, c.op); });
    table.set<StartScreenSaver>(
        [](const Services &s, const StartScreenSaver &) { return startScreenSaver(s); });
    table.set<CloseMonitor>(
        [](const Services &s, const CloseMonitor &) { return closeMonitor(s); });
    table.set<LockSystem>([](const Services &s, const LockSystem &) { return lockSystem(s); });
    table.set<ShutdownPC>(
        [](const Services &s, const ShutdownPC &c) { return shutdownPC(s, c.op); });
    table.set<SystemStandby>(
        [](const Services &s, const SystemStandby &) { return systemStandby(s); });
    table.set<SystemDormancy>(
        [](const Services &s, const SystemDormancy &) { return systemDormancy(s); });
    table.set<ControlMicrophone>(
        [](const Services &s, const ControlMicrophone &c) { return controlMicrophone(s, c.op); });
}
