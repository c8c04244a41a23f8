#include "platform/platform.h"

Services Platform::services(Clock *clock, GuiHost *host) const {
    Services s;
#define VELLORIN_CONCERN_LEND(Interface, member) s.member = member.get();
    VELLORIN_PLATFORM_CONCERNS(VELLORIN_CONCERN_LEND)
#undef VELLORIN_CONCERN_LEND
    s.clock = clock;
    s.host = host;
    return s;
}
