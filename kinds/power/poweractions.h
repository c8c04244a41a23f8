#pragma once

#include "core/actionresult.h"

struct Services;

// The actions of the power, screen, sound and microphone kinds. Each hands its effect to the
// platform's sound, display or session service and returns what it reported as the error text.

// op 0 mutes, 1 restores the system sound.
ActionResult audioControl(const Services &services, int op);
ActionResult startScreenSaver(const Services &services);
ActionResult closeMonitor(const Services &services);
ActionResult lockSystem(const Services &services);
// op 0 shuts down, 1 restarts, 2 logs off; forced, without delay.
ActionResult shutdownPC(const Services &services, int op);
ActionResult systemStandby(const Services &services);
ActionResult systemDormancy(const Services &services);
// op 0 mutes, 1 restores the microphone.
ActionResult controlMicrophone(const Services &services, int op);
