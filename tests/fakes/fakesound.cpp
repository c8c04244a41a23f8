#include "fakes/fakesound.h"

QString FakeSound::setSystemMute(bool mute) {
    return record(QStringLiteral("setSystemMute"), {QString::number(mute)});
}
QString FakeSound::setMicrophoneMute(bool mute) {
    return record(QStringLiteral("setMicrophoneMute"), {QString::number(mute)});
}
QString FakeSound::setVolume(int left, int right) {
    return record(QStringLiteral("setVolume"), {QString::number(left), QString::number(right)});
}
QString FakeSound::beep(int frequency, int durationMs) {
    return record(QStringLiteral("beep"),
                  {QString::number(frequency), QString::number(durationMs)});
}
QString FakeSound::beepAndWait(int frequency, int durationMs) {
    return record(QStringLiteral("beepAndWait"),
                  {QString::number(frequency), QString::number(durationMs)});
}
