#pragma once

#include "platform/launcher.h"

class CommandRunner;

// Programs as argument lists, never through a shell. The timed run makes its program the leader
// of a session of its own, so that the end reaches every process it started, also those whose
// parent has already exited. Printing goes to CUPS through lp.
class LinuxLauncher : public Launcher {
public:
    explicit LinuxLauncher(CommandRunner &runner) : m_runner(runner) {}

    TimedRunOutcome runTimed(const TimedCommand &command, qint64 limitMs) override;
    QString printDocument(const QString &path) override;
    // Read back over a connection of its own (X or wl-paste); not on the GUI thread, which
    // would then be the one to answer.
    QString confirmClipboardText(const QString &text) override;
    QString confirmClipboardImage() override;

private:
    CommandRunner &m_runner;
};
