#pragma once

#include "platform/linkopener.h"

// Links on Windows: the shell's open verb, web addresses in the default browser, files with
// their program.
class WinLinks : public LinkOpener {
public:
    QString openLink(const QString &link) override;
};
