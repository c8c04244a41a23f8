#include "platform/windows/winsound.h"

#include "platform/windows/nircmd.h"

QString WinSound::setSystemMute(bool mute) {
    return nircmdEffect(m_runner, nircmd::systemMute(mute));
}
QString WinSound::setMicrophoneMute(bool mute) {
    return nircmdEffect(m_runner, nircmd::microphoneMute(mute));
}
QString WinSound::setVolume(int left, int right) {
    return nircmdEffect(m_runner, nircmd::setVolume(left, right));
}
QString WinSound::beep(int frequency, int durationMs) {
    return nircmdEffect(m_runner, nircmd::beep(frequency, durationMs));
}
