#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct PressKey {
    static constexpr const char *actionName = "pressKey";
    QString expression;
    void describe(CallDescriber &d) const { d << expression; }
    bool operator==(const PressKey &) const = default;
};

} // namespace action

void decodeKeys(Reader &r, Calls &calls);
