#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

// By name when name is given, else by pid. A by-pid call carries what was stored with the id,
// so that a process that got the id later is not ended in its place.
struct KillProcess {
    static constexpr const char *actionName = "killProcess";
    QString name;
    QString pid;
    bool withChildren = false;
    QString storedName;
    QString startTime;
    void describe(CallDescriber &d) const {
        d << name << pid << withChildren << storedName << startTime;
    }
    bool operator==(const KillProcess &) const = default;
};

} // namespace action

// One call per process: by name or by pid as the kind says, with or without its children.
void decodeProcessKill(Reader &r, Calls &calls);
