#pragma once

#include "platform/services.h"

#include <memory>

// Owns the operating-system objects of the side the program was built for.
class Platform {
public:
    // The objects of this side, every concern set; defined once per side, beside the side's
    // constructor and destructor, where every concern's class is complete.
    static std::unique_ptr<Platform> create();

    Platform();
    ~Platform();
    Platform(const Platform &) = delete;
    Platform &operator=(const Platform &) = delete;

    // The bundle of this side's objects with the clock and the GUI host of the caller.
    Services services(Clock *clock, GuiHost *host) const;

#define VELLORIN_CONCERN_OWNER(Interface, member) std::unique_ptr<Interface> member;
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_CONCERN_OWNER)
#undef VELLORIN_CONCERN_OWNER
};
