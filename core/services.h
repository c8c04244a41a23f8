#pragma once

// The bundle of operating-system objects (defined in platform/services.h). Windows and editors
// pass it on by reference without knowing the platform.
struct Services;
