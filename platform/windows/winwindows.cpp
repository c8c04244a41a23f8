#include "platform/windows/winwindows.h"

#include "platform/windows/nircmd.h"

#include <QDir>

QString WinWindows::setState(const ProcessTarget &process, WindowState state) {
    return nircmdEffect(m_runner, nircmd::windowState(state, process));
}

QString WinWindows::setOpacity(const ProcessTarget &process, int level) {
    return nircmdEffect(m_runner, nircmd::windowTransparency(process, level));
}

QString WinWindows::place(const ProcessTarget &process, int x, int y, int width, int height) {
    return nircmdEffect(m_runner, nircmd::windowSize(process, x, y, width, height));
}

QString WinScreenGrabber::shoot(const ShotRequest &request, GuiHost *) {
    const QRect &r = request.region;
    return nircmdEffect(m_runner,
                        nircmd::screenshot(request.area, QDir::toNativeSeparators(request.path),
                                           r.x(), r.y(), r.width(), r.height()));
}
