#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/process/processactions.h"
#include "kinds/process/processcalls.h"

void addProcessFamily(FamilyRegistry &f) {
    using namespace action;
    // A process that could not be ended, or was left alone because its id now belongs to
    // another program, is reported; a name that matches nothing is not.
    f.add({{kinds::KillByName, kinds::KillByPid, kinds::KillTreeByName, kinds::KillTreeByPid},
           decodeProcessKill,
           OutcomeRule::joined(QStringLiteral("\n"))});
    f.action<KillProcess>(
        [](const Services &s, const KillProcess &c) { return killProcess(s, c); });
}
