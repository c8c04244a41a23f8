#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

// button 0 left, 1 right, 2 middle, 3 wheel; action the click (0) or double click (1), or for
// the wheel the stored amount, ten times the steps the editor shows.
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

// The wheel steps of a stored amount: a scheduled wheel task turns as far as its test did.
int wheelStepsOfStored(int stored);

void decodeMouse(Reader &r, Calls &calls);
