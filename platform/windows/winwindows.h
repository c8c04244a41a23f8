#pragma once

#include "platform/screengrabber.h"
#include "platform/windowcontrol.h"

class CommandRunner;

// The windows of a process on Windows, each change one start of nircmd.exe, which finds the
// windows itself.
class WinWindows : public WindowControl {
public:
    explicit WinWindows(CommandRunner &runner) : m_runner(runner) {}

    QString setState(const ProcessTarget &process, WindowState state) override;
    QString setOpacity(const ProcessTarget &process, int level) override;
    QString place(const ProcessTarget &process, int x, int y, int width, int height) override;

private:
    CommandRunner &m_runner;
};

// Screenshots on Windows: nircmd.exe writes the picture over the file made for it, or puts it
// on the clipboard.
class WinScreenGrabber : public ScreenGrabber {
public:
    explicit WinScreenGrabber(CommandRunner &runner) : m_runner(runner) {}

    QString shoot(const ShotRequest &request, GuiHost *host) override;

private:
    CommandRunner &m_runner;
};
