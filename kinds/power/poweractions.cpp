#include "kinds/power/poweractions.h"

#include "platform/displaycontrol.h"
#include "platform/services.h"
#include "platform/sessioncontrol.h"
#include "platform/soundcontrol.h"

ActionResult audioControl(const Services &services, int op) {
    return ActionResult::errorOrSuccess(services.sound->setSystemMute(op == 0));
}

ActionResult startScreenSaver(const Services &services) {
    return ActionResult::errorOrSuccess(services.display->startScreenSaver());
}

ActionResult closeMonitor(const Services &services) {
    return ActionResult::errorOrSuccess(services.display->monitorOff());
}

ActionResult lockSystem(const Services &services) {
    return ActionResult::errorOrSuccess(services.session->lockWorkstation());
}

ActionResult shutdownPC(const Services &services, int op) {
    SessionEnd how = SessionEnd::ShutDown;
    if (op == 1)
        how = SessionEnd::Restart;
    else if (op == 2)
        how = SessionEnd::LogOff;
    return ActionResult::errorOrSuccess(services.session->endSession(how));
}

ActionResult systemStandby(const Services &services) {
    return ActionResult::errorOrSuccess(services.session->standby());
}

ActionResult systemDormancy(const Services &services) {
    return ActionResult::errorOrSuccess(services.session->hibernate());
}

ActionResult controlMicrophone(const Services &services, int op) {
    return ActionResult::errorOrSuccess(services.sound->setMicrophoneMute(op == 0));
}
