#include "platform/windows/nircmddesktop.h"

#include "platform/windows/nircmd.h"
#include "platform/windows/winshutdown.h"

#include "platform/commandrunner.h"

QString NircmdDesktop::run(const QString &arguments, bool wait) {
    runNircmdCommand(m_runner, arguments, wait);
    return nircmdFileExist();
}

QString NircmdDesktop::setSystemMute(bool mute) {
    return run(nircmd::systemMute(mute));
}
QString NircmdDesktop::setMicrophoneMute(bool mute) {
    return run(nircmd::microphoneMute(mute));
}
QString NircmdDesktop::monitorOff() {
    return run(nircmd::monitorOff());
}
QString NircmdDesktop::startScreenSaver() {
    return run(nircmd::screenSaver());
}
QString NircmdDesktop::lockWorkstation() {
    return run(nircmd::lockWorkstation());
}
QString NircmdDesktop::standby() {
    return run(nircmd::standby());
}
QString NircmdDesktop::hibernate() {
    return run(nircmd::hibernate());
}
QString NircmdDesktop::setVolume(int left, int right) {
    return run(nircmd::setVolume(left, right));
}
QString NircmdDesktop::beep(int frequency, int durationMs) {
    return run(nircmd::beep(frequency, durationMs));
}
QString NircmdDesktop::setBrightness(int level) {
    return run(nircmd::setBrightness(level));
}
QString NircmdDesktop::sendKeys(const QString &expression) {
    return run(nircmd::sendKeyPress(expression));
}
// The click that follows a move must land where the cursor went.
QString NircmdDesktop::moveCursor(CursorMove mode, int x, int y) {
    return run(nircmd::cursor(mode, x, y), true);
}
QString NircmdDesktop::speakText(const QString &text, int speed, int volume) {
    return run(nircmd::speakText(text, speed, volume));
}
QString NircmdDesktop::speakFile(const QString &path, int speed, int volume) {
    return run(nircmd::speakFile(path, speed, volume));
}
QString NircmdDesktop::setWindowState(const ProcessTarget &process, WindowState state) {
    return run(nircmd::windowState(state, process));
}
QString NircmdDesktop::setWindowPlace(const ProcessTarget &process, int x, int y, int width,
                                      int height) {
    return run(nircmd::windowSize(process, x, y, width, height));
}
QString NircmdDesktop::setWindowTransparency(const ProcessTarget &process, int level) {
    return run(nircmd::windowTransparency(process, level));
}
QString NircmdDesktop::emptyRecycleBin(const QString &drive) {
    return run(nircmd::emptyBin(drive));
}
QString NircmdDesktop::printDocument(const QString &path) {
    return run(nircmd::print(path));
}
QString NircmdDesktop::saveScreenshot(ShotArea area, const QString &path, int x, int y, int width,
                                      int height) {
    return run(nircmd::screenshot(area, path, x, y, width, height));
}
QString NircmdDesktop::clipboardFromTextFile(const QString &path) {
    return run(nircmd::clipboardReadFile(path));
}
QString NircmdDesktop::clipboardFromImageFile(const QString &path) {
    return run(nircmd::clipboardCopyImage(path));
}
QString NircmdDesktop::endSession(SessionEnd how) {
    m_runner.runWaited(STR_SHUTDOWN_PROGRAM, shutdownArguments(how), -1, false);
    return QString();
}
