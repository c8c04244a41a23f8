#include "platform/windows/windisplay.h"

#include "platform/windows/nircmd.h"

QString WinDisplay::monitorOff() {
    return nircmdEffect(m_runner, nircmd::monitorOff());
}
QString WinDisplay::startScreenSaver() {
    return nircmdEffect(m_runner, nircmd::screenSaver());
}
QString WinDisplay::setBrightness(int level) {
    return nircmdEffect(m_runner, nircmd::setBrightness(level));
}
