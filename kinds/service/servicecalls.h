#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct SetServiceStatus {
    static constexpr const char *actionName = "setServiceStatus";
    QString name;
    int operation = 0;
    void describe(CallDescriber &d) const { d << name << operation; }
    bool operator==(const SetServiceStatus &) const = default;
};

} // namespace action

// One call per service of the command list, all with the one operation.
void decodeService(Reader &r, Calls &calls);
