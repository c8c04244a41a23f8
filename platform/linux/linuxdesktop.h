#pragma once

#include "platform/desktop.h"
#include "platform/linux/linuxvaluesdesktop.h"

// The desktop effects on a Linux (X11) desktop. Each kind family brings its effects as one
// layer deriving from the layer before; effects no layer brings report that they are missing.
class LinuxDesktop : public LinuxValuesDesktop {
public:
    using LinuxValuesDesktop::LinuxValuesDesktop;
};
