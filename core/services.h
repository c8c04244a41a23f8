#pragma once

#include <QString>

class Clock;

// The bundle of operating-system objects (defined in platform/services.h). Windows and editors
// pass it on by reference without knowing the platform.
struct Services;

// The beep that the task editor tests, sounded by the platform's sound service. Empty when it
// sounded, else the failure as the user reads it.
QString testBeep(const Services &services, int frequency, int durationMs);

// The clock of the bundle, the system clock when the bundle has none.
const Clock &servicesClock(const Services &services);
