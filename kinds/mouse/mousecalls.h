#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct MouseAction {
    static constexpr const char *actionName = "mouseAction";
    int button = 0;
    int action = 0;
    std::optional<int> x; // both or neither
    std::optional<int> y;
    int mode = 0;
    void describe(CallDescriber &d) const { d << button << action << x << y << mode; }
    bool operator==(const MouseAction &) const = default;
};

} // namespace action

void decodeMouse(Reader &r, Calls &calls);
