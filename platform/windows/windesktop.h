#pragma once

#include "platform/windows/nircmddesktop.h"

// The desktop effects of the Windows side: nircmd.exe, and the shell for links.
class WinDesktop : public NircmdDesktop {
public:
    using NircmdDesktop::NircmdDesktop;

    // The shell's open verb: web addresses in the default browser, files with their program.
    QString openLink(const QString &link) override;
};
