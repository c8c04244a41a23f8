#pragma once

#include <QString>

// A process addressed by its image name or, when the name is empty, by its id.
struct ProcessTarget {
    QString name;
    QString pid;
};

// Where the cursor moves to.
enum class CursorMove { InWindow = 0, OnScreen = 1, Relative = 2 };

// The window states a task can give the windows of a process, in their stored order.
enum class WindowState { Minimize = 0, Maximize = 1, Normal = 2, Hide = 3, Show = 4, Activate = 5 };

// What a screenshot takes.
enum class ShotArea { Region = 0, AllScreens = 1, ActiveWindow = 2 };

// How the session ends; forced, without delay.
enum class SessionEnd { ShutDown = 0, Restart = 1, LogOff = 2 };

// The desktop effects: sound, microphone, screen, session, keys, cursor, speech, windows of
// processes, recycle bins, printing, screenshots and the clipboard from files. Each call
// returns an empty text when it was handed over, or the failure as the user reads it.
//
// A side overrides the effects it provides; the others report that this platform lacks them,
// so a missing facility is never mistaken for success.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual QString setSystemMute(bool mute);
    virtual QString setMicrophoneMute(bool mute);
    virtual QString monitorOff();
    virtual QString startScreenSaver();
    virtual QString lockWorkstation();
    virtual QString standby();
    virtual QString hibernate();
    // Open programs are closed without asking. Returns once the request was handed over.
    virtual QString endSession(SessionEnd how);
    // Raw channel levels 0-65535.
    virtual QString setVolume(int left, int right);
    virtual QString beep(int frequency, int durationMs);
    // 0-100.
    virtual QString setBrightness(int level);
    // Groups such as "ctrl+a" separated by one blank.
    virtual QString sendKeys(const QString &expression);
    // Returns when the cursor has moved.
    virtual QString moveCursor(CursorMove mode, int x, int y);
    virtual QString speakText(const QString &text, int speed, int volume);
    virtual QString speakFile(const QString &path, int speed, int volume);
    virtual QString setWindowState(const ProcessTarget &process, WindowState state);
    virtual QString setWindowPlace(const ProcessTarget &process, int x, int y, int width,
                                   int height);
    // 0 (invisible) to 255 (opaque).
    virtual QString setWindowTransparency(const ProcessTarget &process, int level);
    // An empty drive empties the bins of all drives.
    virtual QString emptyRecycleBin(const QString &drive);
    virtual QString printDocument(const QString &path);
    // An empty path puts the picture on the clipboard. The region counts for ShotArea::Region
    // only; a zero width or height takes the whole screen.
    virtual QString saveScreenshot(ShotArea area, const QString &path, int x, int y, int width,
                                   int height);
    virtual QString clipboardFromTextFile(const QString &path);
    virtual QString clipboardFromImageFile(const QString &path);
    // A web address in the default browser, a file path with its associated program.
    // Returns once it was handed over.
    virtual QString openLink(const QString &link);

protected:
    // The failure text of an effect this platform lacks.
    static QString unavailable(const QString &effect);
};
