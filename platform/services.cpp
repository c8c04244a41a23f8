#include "core/services.h"

#include "platform/desktop.h"
#include "platform/services.h"

QString testBeep(const Services &services, int frequency, int durationMs) {
    if (!services.desktop)
        return QStringLiteral("本平台暂不支持蜂鸣声");
    return services.desktop->beep(frequency, durationMs);
}
