#include "core/services.h"

#include "core/clock.h"
#include "platform/desktop.h"
#include "platform/services.h"

QString testBeep(const Services &services, int frequency, int durationMs) {
    if (!services.desktop)
        return QStringLiteral("本平台暂不支持蜂鸣声");
    return services.desktop->beep(frequency, durationMs);
}

const Clock &servicesClock(const Services &services) {
    return services.clock ? *services.clock : systemClock();
}
