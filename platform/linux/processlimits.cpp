#include "platform/linux/processlimits.h"

#include <malloc.h>

namespace processlimits {

namespace {

// Each thread that allocates would otherwise get a malloc arena of its own, and each reserves
// 64 MB of address space: fifty run workers use up a 2 GB limit before any memory is used.
constexpr int MALLOC_ARENAS = 4;

} // namespace

void apply() {
    mallopt(M_ARENA_MAX, MALLOC_ARENAS);
}

} // namespace processlimits
