#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct SetNetworkStatus {
    static constexpr const char *actionName = "setNetworkStatus";
    int state = 0; // 0 off, 1 on
    QString name;
    void describe(CallDescriber &d) const { d << state << name; }
    bool operator==(const SetNetworkStatus &) const = default;
};

} // namespace action

// One call per adapter of the object list.
void decodeNetwork(Reader &r, Calls &calls);
