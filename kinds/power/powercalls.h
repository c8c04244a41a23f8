#pragma once

#include "kinds/family/actioncall.h"

#include <vector>

class Reader;

namespace action {

struct AudioControl {
    static constexpr const char *actionName = "audioControl";
    int op = 0; // 0 mute, 1 sound back on
    void describe(CallDescriber &d) const { d << op; }
    bool operator==(const AudioControl &) const = default;
};
struct StartScreenSaver {
    static constexpr const char *actionName = "startScreenSaver";
    void describe(CallDescriber &) const {}
    bool operator==(const StartScreenSaver &) const = default;
};
struct CloseMonitor {
    static constexpr const char *actionName = "closeMonitor";
    int op = 0; // 0 monitor off
    void describe(CallDescriber &d) const { d << op; }
    bool operator==(const CloseMonitor &) const = default;
};
struct LockSystem {
    static constexpr const char *actionName = "lockSystem";
    void describe(CallDescriber &) const {}
    bool operator==(const LockSystem &) const = default;
};
struct ShutdownPC {
    static constexpr const char *actionName = "shutdownPC";
    int op = 0; // 0 shut down, 1 restart, 2 log off
    void describe(CallDescriber &d) const { d << op; }
    bool operator==(const ShutdownPC &) const = default;
};
struct SystemStandby {
    static constexpr const char *actionName = "systemStandby";
    void describe(CallDescriber &) const {}
    bool operator==(const SystemStandby &) const = default;
};
struct SystemDormancy {
    static constexpr const char *actionName = "systemDormancy";
    void describe(CallDescriber &) const {}
    bool operator==(const SystemDormancy &) const = default;
};
struct ControlMicrophone {
    static constexpr const char *actionName = "controlMicrophone";
    int op = 0; // 0 off, 1 on
    void describe(CallDescriber &d) const { d << op; }
    bool operator==(const ControlMicrophone &) const = default;
};

} // namespace action

// The kinds of this family; each takes no values and makes one fixed call.
std::vector<int> powerKinds();
void decodePower(Reader &r, Calls &calls);
