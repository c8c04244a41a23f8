#pragma once

#include <QString>
#include <QStringList>

class CommandRunner;

// A command-line tool of the Linux side and the Debian package that brings it.
struct LinuxTool {
    QString name;
    QString package;
};

// What running a tool came to: failure says why it did not work (empty on success), output is
// what it printed, trimmed.
struct LinuxToolRun {
    QString failure;
    QString output;
    bool ok() const { return failure.isEmpty(); }
};

namespace linuxtool {

// The tool's path on PATH, empty when it is not installed.
QString find(const LinuxTool &tool);
// "未找到 xrandr 命令，请安装 x11-xserver-utils 软件包"
QString missingText(const LinuxTool &tool);
// "未找到 paplay 或 aplay 命令，请安装 pulseaudio-utils 或 alsa-utils 软件包"
QString missingText(const QList<LinuxTool> &tools);
// Runs the tool with the arguments and waits for it, at most timeLimitMs.
LinuxToolRun run(CommandRunner &runner, const LinuxTool &tool, const QStringList &arguments,
                 int timeLimitMs = 30000);
// The text with each run of line breaks as " / ": a failure is stored as one log row line.
QString oneLine(const QString &text);
// "【label】failure" on one line, or empty for no failure.
QString labelled(const QString &label, const QString &failure);
// Empty when an X11 display is set, else why the effect cannot work.
QString noDisplay();

} // namespace linuxtool
