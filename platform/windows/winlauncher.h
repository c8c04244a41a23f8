#pragma once

#include "platform/launcher.h"

class CommandRunner;

// What the launcher hands to nircmd.exe; plain C++, tested everywhere.
namespace winlauncher {

QString printDocument(CommandRunner &runner, const QString &path);
QString copyFileToClipboard(CommandRunner &runner, bool image, const QString &path);

} // namespace winlauncher

// The timed run in a Job Object: the end takes the whole job, children that outlived their
// parent included, and never a process id that may have been given to another program.
// Printing through nircmd's shexec print.
class WinLauncher : public Launcher {
public:
    explicit WinLauncher(CommandRunner &runner) : m_runner(runner) {}

    TimedRunOutcome runTimed(const TimedCommand &command, qint64 limitMs) override;
    QString printDocument(const QString &path) override;
    std::optional<QString> copyFileToClipboard(bool image, const QString &path) override;

private:
    CommandRunner &m_runner;
};
