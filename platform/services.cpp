#include "platform/services.h"

#include "core/clock.h"

const Clock &servicesClock(const Services &services) {
    return services.clock ? *services.clock : systemClock();
}
