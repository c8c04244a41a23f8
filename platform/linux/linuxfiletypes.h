#pragma once

#include "platform/filetypes.h"

#include <QStringList>

class CommandRunner;

// File types through the shared MIME database, the default handler through xdg-mime, and its
// command from the Exec line of the handler's desktop entry.
class LinuxFileTypes : public FileTypes {
public:
    explicit LinuxFileTypes(CommandRunner &runner) : m_runner(runner) {}

    QString openCommand(const QString &extension) override;

private:
    CommandRunner &m_runner;
};

namespace linuxfiletypes {

// The stored form of an Exec value: each argument in double quotes where it needs them (a
// literal double quote written """), the file codes %f %F %u %U as "%1", the other field codes
// dropped; "%1" is appended when the line names no file. Empty for a broken line.
QString openCommandFromExec(const QString &exec);
// The desktop entry file of a desktop file id in the XDG data folders, empty when none.
QString findDesktopFile(const QString &desktopId);
// A stored command of a program that needs a terminal (Terminal=true), started inside the
// desktop's terminal: x-terminal-emulator, else a known one found in searchPath (PATH when
// empty). Empty when no terminal is installed.
QString inTerminal(const QString &command, const QStringList &searchPath = {});

} // namespace linuxfiletypes
