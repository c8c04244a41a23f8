#pragma once

#include "platform/effecttypes.h"

#include <QString>

class CommandRunner;

inline const QString STR_NIRCMD_FILE = QStringLiteral("nircmd.exe");
inline const QString STR_NIRCMD_MISSING =
    QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！");

// nircmd.exe in the program folder.
QString nircmdPath();
// Empty when nircmd.exe is in the program folder, else the message telling the user to add it.
QString nircmdFileExist();
// Starts nircmd.exe directly (no command interpreter) with the argument string; returns at
// once unless wait is set. A missing utility fails silently: callers report nircmdFileExist().
bool runNircmdCommand(CommandRunner &runner, const QString &arguments, bool wait = false);
// One effect of the Windows side: the utility started with the arguments, not waited for. It
// reports nothing back, so the answer is nircmdFileExist().
QString nircmdEffect(CommandRunner &runner, const QString &arguments);

// The argument strings of the utility, one per effect. Names and paths are quoted with the
// standard Windows rule so that each stays one argument.
namespace nircmd {

QString systemMute(bool mute);
QString microphoneMute(bool mute);
QString monitorOff();
QString screenSaver();
QString lockWorkstation();
QString standby();
QString hibernate();
QString setVolume(int left, int right);
QString beep(int frequency, int durationMs);
QString setBrightness(int level);
QString sendKeyPress(const QString &expression);
// Run waited for: the click that follows a move must land where the cursor went.
QString cursor(CursorMove mode, int x, int y);
QString speakText(const QString &text, int speed, int volume);
QString speakFile(const QString &path, int speed, int volume);
// "name" or "/PID" as the window commands address a process.
QString processArgument(const ProcessTarget &process);
QString windowState(WindowState state, const ProcessTarget &process);
QString windowSize(const ProcessTarget &process, int x, int y, int width, int height);
QString windowTransparency(const ProcessTarget &process, int level);
// A drive without its colon gets one; an empty drive addresses the bins of all drives.
QString emptyBin(const QString &drive);
QString print(const QString &path);
// An empty path targets the clipboard. The region is used for ShotArea::Region when width and
// height are both above 0.
QString screenshot(ShotArea area, const QString &path, int x, int y, int width, int height);
QString clipboardReadFile(const QString &path);
QString clipboardCopyImage(const QString &path);

} // namespace nircmd
