#include "core/clock.h"

#include <QDateTime>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

double SystemClock::wallNow() const { return QDateTime::currentMSecsSinceEpoch() / 1000.0; }

qint64 SystemClock::elapsedMs() const {
#ifdef Q_OS_WIN
    // Counts time spent in sleep, unlike the unbiased interrupt time.
    return static_cast<qint64>(GetTickCount64());
#else
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
}

Clock &systemClock() {
    static SystemClock clock;
    return clock;
}
