#pragma once

#include "platform/desktop.h"

// The desktop effects on a Linux (X11) desktop. Each kind family overrides the effects it
// brings; the rest report that they are missing.
class LinuxDesktop : public Desktop {};
