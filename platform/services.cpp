#include "core/services.h"

#include "core/clock.h"
#include "platform/services.h"
#include "platform/soundcontrol.h"

QString testBeep(const Services &services, int frequency, int durationMs) {
    if (!services.sound)
        return QStringLiteral("【播放蜂鸣声】本平台未提供桌面操作");
    return services.sound->beep(frequency, durationMs);
}

const Clock &servicesClock(const Services &services) {
    return services.clock ? *services.clock : systemClock();
}
