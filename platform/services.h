#pragma once

#include "platform/concerns.h"

class Clock;
class GuiHost;

#define VELLORIN_DECLARE_CONCERN(Interface, member) class Interface;
VELLORIN_PLATFORM_CONCERNS(VELLORIN_DECLARE_CONCERN)
#undef VELLORIN_DECLARE_CONCERN

// Everything that reaches outside the program, created once in main() and passed down by
// reference to the scheduler, the dispatcher, the kind actions and the windows. Each side sets
// every concern (a test checks it), so the code that uses one never checks for null; tests fill
// the bundle with fakes (FakeServices). The clock and the GUI host come from the caller; a
// headless run has no host.
struct Services {
#define VELLORIN_CONCERN_MEMBER(Interface, member) Interface *member = nullptr;
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_CONCERN_MEMBER)
#undef VELLORIN_CONCERN_MEMBER
    Clock *clock = nullptr;
    GuiHost *host = nullptr;
};

// The clock of the bundle, the system clock when the bundle has none.
const Clock &servicesClock(const Services &services);
