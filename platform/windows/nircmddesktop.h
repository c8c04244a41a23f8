#pragma once

#include "platform/desktop.h"

class CommandRunner;

// The desktop effects of the Windows side, each one start of nircmd.exe. The utility reports
// nothing back, so each effect returns nircmdFileExist().
class NircmdDesktop : public Desktop {
public:
    explicit NircmdDesktop(CommandRunner &runner) : m_runner(runner) {}

    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString monitorOff() override;
    QString startScreenSaver() override;
    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
    // The system's shutdown command, waited for; what it did is not reported.
    QString endSession(SessionEnd how) override;
    QString setVolume(int left, int right) override;
    QString beep(int frequency, int durationMs) override;
    QString setBrightness(int level) override;
    QString sendKeys(const QString &expression) override;
    QString moveCursor(CursorMove mode, int x, int y) override;
    QString speakText(const QString &text, int speed, int volume) override;
    QString speakFile(const QString &path, int speed, int volume) override;
    QString setWindowState(const ProcessTarget &process, WindowState state) override;
    QString setWindowPlace(const ProcessTarget &process, int x, int y, int width,
                           int height) override;
    QString setWindowTransparency(const ProcessTarget &process, int level) override;
    QString emptyRecycleBin(const QString &drive) override;
    QString printDocument(const QString &path) override;
    QString saveScreenshot(ShotArea area, const QString &path, int x, int y, int width,
                           int height) override;
    QString clipboardFromTextFile(const QString &path) override;
    QString clipboardFromImageFile(const QString &path) override;

private:
    QString run(const QString &arguments, bool wait = false);

    CommandRunner &m_runner;
};
