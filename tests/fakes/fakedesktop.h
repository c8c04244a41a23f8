#pragma once

#include "platform/desktop.h"

#include <QMutex>
#include <QStringList>

// Records every desktop effect as one line ("setSystemMute 1", "sendKeys ctrl+a") instead of
// doing it, and answers with a scripted error text (empty: success).
class FakeDesktop : public Desktop {
public:
    QStringList calls() const;
    void clear();
    void setError(const QString &error);

    QString setSystemMute(bool mute) override;
    QString setMicrophoneMute(bool mute) override;
    QString monitorOff() override;
    QString startScreenSaver() override;
    QString lockWorkstation() override;
    QString standby() override;
    QString hibernate() override;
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
    QString openLink(const QString &link) override;

private:
    QString record(const QString &effect, const QStringList &arguments = {});

    mutable QMutex m_mutex;
    QStringList m_calls;
    QString m_error;
};
