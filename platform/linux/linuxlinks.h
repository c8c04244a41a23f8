#pragma once

#include "platform/linkopener.h"

class CommandRunner;

// Links on a Linux desktop: xdg-open with the target that linuxvalues::linkTarget makes of the
// link.
class LinuxLinks : public LinkOpener {
public:
    explicit LinuxLinks(CommandRunner &runner) : m_runner(runner) {}

    QString openLink(const QString &link) override;

private:
    CommandRunner &m_runner;
};
