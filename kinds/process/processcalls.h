#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct KillProcess {
    static constexpr const char *actionName = "killProcess";
    QString name;
    QString pid;
    bool withChildren = false;
    void describe(CallDescriber &d) const { d << name << pid << withChildren; }
    bool operator==(const KillProcess &) const = default;
};

} // namespace action

// One call per process: by name or by pid as the kind says, with or without its children.
void decodeProcessKill(Reader &r, Calls &calls);
