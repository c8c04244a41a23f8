#pragma once

// Settings of the whole process that keep it working with many threads under an address-space
// limit (a small machine, or ulimit -v); called once at start, before the workers start.
namespace processlimits {

void apply();

} // namespace processlimits
