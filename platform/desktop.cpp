#include "platform/desktop.h"

QString Desktop::unavailable(const QString &effect) {
    return QStringLiteral("本平台暂不支持%1").arg(effect);
}

QString Desktop::setSystemMute(bool) {
    return unavailable(QStringLiteral("系统静音设置"));
}
QString Desktop::setMicrophoneMute(bool) {
    return unavailable(QStringLiteral("话筒设置"));
}
QString Desktop::monitorOff() {
    return unavailable(QStringLiteral("关闭显示器"));
}
QString Desktop::startScreenSaver() {
    return unavailable(QStringLiteral("启动屏保"));
}
QString Desktop::lockWorkstation() {
    return unavailable(QStringLiteral("锁定系统"));
}
QString Desktop::standby() {
    return unavailable(QStringLiteral("待机"));
}
QString Desktop::hibernate() {
    return unavailable(QStringLiteral("休眠"));
}
QString Desktop::endSession(SessionEnd) {
    return unavailable(QStringLiteral("关机、重启与注销"));
}
QString Desktop::setVolume(int, int) {
    return unavailable(QStringLiteral("音量设置"));
}
QString Desktop::beep(int, int) {
    return unavailable(QStringLiteral("蜂鸣声"));
}
QString Desktop::setBrightness(int) {
    return unavailable(QStringLiteral("屏幕亮度设置"));
}
QString Desktop::sendKeys(const QString &) {
    return unavailable(QStringLiteral("模拟按键"));
}
QString Desktop::moveCursor(CursorMove, int, int) {
    return unavailable(QStringLiteral("移动鼠标"));
}
QString Desktop::speakText(const QString &, int, int) {
    return unavailable(QStringLiteral("语音播放"));
}
QString Desktop::speakFile(const QString &, int, int) {
    return unavailable(QStringLiteral("语音播放"));
}
QString Desktop::setWindowState(const ProcessTarget &, WindowState) {
    return unavailable(QStringLiteral("窗口状态调整"));
}
QString Desktop::setWindowPlace(const ProcessTarget &, int, int, int, int) {
    return unavailable(QStringLiteral("窗口移动"));
}
QString Desktop::setWindowTransparency(const ProcessTarget &, int) {
    return unavailable(QStringLiteral("窗口透明度设置"));
}
QString Desktop::emptyRecycleBin(const QString &) {
    return unavailable(QStringLiteral("清空回收站"));
}
QString Desktop::printDocument(const QString &) {
    return unavailable(QStringLiteral("打印文档"));
}
QString Desktop::saveScreenshot(ShotArea, const QString &, int, int, int, int) {
    return unavailable(QStringLiteral("屏幕截图"));
}
QString Desktop::clipboardFromTextFile(const QString &) {
    return unavailable(QStringLiteral("复制文件内容到剪切板"));
}
QString Desktop::clipboardFromImageFile(const QString &) {
    return unavailable(QStringLiteral("复制图片到剪切板"));
}
QString Desktop::openLink(const QString &) {
    return unavailable(QStringLiteral("打开链接"));
}
