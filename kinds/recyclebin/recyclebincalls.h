#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct Emptybin {
    static constexpr const char *actionName = "emptybin";
    QString drive;
    void describe(CallDescriber &d) const { d << drive; }
    bool operator==(const Emptybin &) const = default;
};

} // namespace action

// One call per drive of the object list.
void decodeRecycleBin(Reader &r, Calls &calls);
