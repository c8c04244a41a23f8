#include "platform/windows/nircmd.h"

#include "core/programfolder.h"
#include "platform/commandrunner.h"
#include "platform/windows/winquote.h"

#include <QFileInfo>
#include <QStringList>

QString nircmdPath() {
    return programfolder::programFile(STR_NIRCMD_FILE);
}

QString nircmdFileExist() {
    return QFileInfo(nircmdPath()).isFile() ? QString() : STR_NIRCMD_MISSING;
}

bool runNircmdCommand(CommandRunner &runner, const QString &arguments, bool wait) {
    return runner.startNative(nircmdPath(), arguments, wait);
}

QString nircmdEffect(CommandRunner &runner, const QString &arguments) {
    runNircmdCommand(runner, arguments);
    return nircmdFileExist();
}

namespace nircmd {
namespace {

QString num(int n) {
    return QString::number(n);
}

QString quotedPath(const QString &path) {
    return quoteWinArg(path, true);
}

// Joins with one blank; never QString::arg, which would expand "%1" inside a name.
QString words(const QStringList &parts) {
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString systemMute(bool mute) {
    return words(
        {QStringLiteral("mutesysvolume"), mute ? QStringLiteral("1") : QStringLiteral("0")});
}

QString microphoneMute(bool mute) {
    return words({systemMute(mute), QStringLiteral("microphone")});
}

QString monitorOff() {
    return QStringLiteral("monitor off");
}
QString screenSaver() {
    return QStringLiteral("screensaver");
}
QString lockWorkstation() {
    return QStringLiteral("lockws");
}
QString standby() {
    return QStringLiteral("standby force");
}
QString hibernate() {
    return QStringLiteral("hibernate force");
}

QString setVolume(int left, int right) {
    return words({QStringLiteral("setvolume 0"), num(left), num(right)});
}

QString beep(int frequency, int durationMs) {
    return words({QStringLiteral("beep"), num(frequency), num(durationMs)});
}

QString setBrightness(int level) {
    return words({QStringLiteral("setbrightness"), num(level)});
}

QString sendKeyPress(const QString &expression) {
    return words({QStringLiteral("sendkeypress"), expression});
}

QString cursor(CursorMove mode, int x, int y) {
    QString verb;
    switch (mode) {
    case CursorMove::InWindow:
        verb = QStringLiteral("setcursorwin");
        break;
    case CursorMove::OnScreen:
        verb = QStringLiteral("setcursor");
        break;
    case CursorMove::Relative:
        verb = QStringLiteral("movecursor");
        break;
    }
    return words({verb, num(x), num(y)});
}

QString speakText(const QString &text, int speed, int volume) {
    return words({QStringLiteral("speak text"), quotedPath(text), num(speed), num(volume)});
}

QString speakFile(const QString &path, int speed, int volume) {
    return words({QStringLiteral("speak file"), quotedPath(path), num(speed), num(volume)});
}

QString processArgument(const ProcessTarget &process) {
    if (!process.name.isEmpty())
        return quoteWinArg(process.name);
    return quoteWinArg(QStringLiteral("/") + process.pid);
}

QString windowState(WindowState state, const ProcessTarget &process) {
    static const char *const names[] = {"min", "max", "normal", "hide", "show", "activate"};
    return words({QStringLiteral("win"), QLatin1String(names[static_cast<int>(state)]),
                  QStringLiteral("process"), processArgument(process)});
}

QString windowSize(const ProcessTarget &process, int x, int y, int width, int height) {
    return words({QStringLiteral("win setsize process"), processArgument(process), num(x), num(y),
                  num(width), num(height)});
}

QString windowTransparency(const ProcessTarget &process, int level) {
    return words({QStringLiteral("win trans process"), processArgument(process), num(level)});
}

QString emptyBin(const QString &drive) {
    if (drive.isEmpty())
        return QStringLiteral("emptybin");
    QString d = drive;
    if (!d.endsWith(QLatin1Char(':')))
        d += QLatin1Char(':');
    return words({QStringLiteral("emptybin"), quoteWinArg(d)});
}

QString print(const QString &path) {
    return words({QStringLiteral("shexec print"), quotedPath(path)});
}

QString screenshot(ShotArea area, const QString &path, int x, int y, int width, int height) {
    const QString target = path.isEmpty() ? QStringLiteral("*clipboard*") : quotedPath(path);
    switch (area) {
    case ShotArea::AllScreens:
        return words({QStringLiteral("savescreenshotfull"), target});
    case ShotArea::ActiveWindow:
        return words({QStringLiteral("savescreenshotwin"), target});
    case ShotArea::Region:
        break;
    }
    if (width > 0 && height > 0)
        return words(
            {QStringLiteral("savescreenshot"), target, num(x), num(y), num(width), num(height)});
    return words({QStringLiteral("savescreenshot"), target});
}

QString clipboardReadFile(const QString &path) {
    return words({QStringLiteral("clipboard readfile"), quotedPath(path)});
}

QString clipboardCopyImage(const QString &path) {
    return words({QStringLiteral("clipboard copyimage"), quotedPath(path)});
}

} // namespace nircmd
