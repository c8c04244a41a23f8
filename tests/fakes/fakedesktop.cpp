#include "fakes/fakedesktop.h"

namespace {

QString n(int v) {
    return QString::number(v);
}

QString target(const ProcessTarget &p) {
    return p.name.isEmpty() ? QStringLiteral("/") + p.pid : p.name;
}

} // namespace

QStringList FakeDesktop::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

void FakeDesktop::clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

void FakeDesktop::setError(const QString &error) {
    QMutexLocker lock(&m_mutex);
    m_error = error;
}

QString FakeDesktop::record(const QString &effect, const QStringList &arguments) {
    QMutexLocker lock(&m_mutex);
    m_calls.append((QStringList{effect} + arguments).join(QLatin1Char(' ')));
    return m_error;
}

QString FakeDesktop::setSystemMute(bool mute) {
    return record(QStringLiteral("setSystemMute"), {n(mute)});
}
QString FakeDesktop::setMicrophoneMute(bool mute) {
    return record(QStringLiteral("setMicrophoneMute"), {n(mute)});
}
QString FakeDesktop::monitorOff() {
    return record(QStringLiteral("monitorOff"));
}
QString FakeDesktop::startScreenSaver() {
    return record(QStringLiteral("startScreenSaver"));
}
QString FakeDesktop::lockWorkstation() {
    return record(QStringLiteral("lockWorkstation"));
}
QString FakeDesktop::standby() {
    return record(QStringLiteral("standby"));
}
QString FakeDesktop::hibernate() {
    return record(QStringLiteral("hibernate"));
}
QString FakeDesktop::endSession(SessionEnd how) {
    return record(QStringLiteral("endSession"), {n(static_cast<int>(how))});
}
QString FakeDesktop::setVolume(int left, int right) {
    return record(QStringLiteral("setVolume"), {n(left), n(right)});
}
QString FakeDesktop::beep(int frequency, int durationMs) {
    return record(QStringLiteral("beep"), {n(frequency), n(durationMs)});
}
QString FakeDesktop::setBrightness(int level) {
    return record(QStringLiteral("setBrightness"), {n(level)});
}
QString FakeDesktop::sendKeys(const QString &expression) {
    return record(QStringLiteral("sendKeys"), {expression});
}
QString FakeDesktop::moveCursor(CursorMove mode, int x, int y) {
    return record(QStringLiteral("moveCursor"), {n(static_cast<int>(mode)), n(x), n(y)});
}
QString FakeDesktop::speakText(const QString &text, int speed, int volume) {
    return record(QStringLiteral("speakText"), {text, n(speed), n(volume)});
}
QString FakeDesktop::speakFile(const QString &path, int speed, int volume) {
    return record(QStringLiteral("speakFile"), {path, n(speed), n(volume)});
}
QString FakeDesktop::setWindowState(const ProcessTarget &process, WindowState state) {
    return record(QStringLiteral("setWindowState"), {target(process), n(static_cast<int>(state))});
}
QString FakeDesktop::setWindowPlace(const ProcessTarget &process, int x, int y, int width,
                                    int height) {
    return record(QStringLiteral("setWindowPlace"),
                  {target(process), n(x), n(y), n(width), n(height)});
}
QString FakeDesktop::setWindowTransparency(const ProcessTarget &process, int level) {
    return record(QStringLiteral("setWindowTransparency"), {target(process), n(level)});
}
QString FakeDesktop::emptyRecycleBin(const QString &drive) {
    return record(QStringLiteral("emptyRecycleBin"), {drive});
}
QString FakeDesktop::printDocument(const QString &path) {
    return record(QStringLiteral("printDocument"), {path});
}
QString FakeDesktop::saveScreenshot(ShotArea area, const QString &path, int x, int y, int width,
                                    int height) {
    return record(QStringLiteral("saveScreenshot"),
                  {n(static_cast<int>(area)), path, n(x), n(y), n(width), n(height)});
}
QString FakeDesktop::clipboardFromTextFile(const QString &path) {
    return record(QStringLiteral("clipboardFromTextFile"), {path});
}
QString FakeDesktop::clipboardFromImageFile(const QString &path) {
    return record(QStringLiteral("clipboardFromImageFile"), {path});
}
QString FakeDesktop::openLink(const QString &link) {
    return record(QStringLiteral("openLink"), {link});
}
