#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/process/processcalls.h"

void addProcessFamily(FamilyRegistry &f) {
    f.add({{kinds::KillByName, kinds::KillByPid, kinds::KillTreeByName, kinds::KillTreeByPid},
           decodeProcessKill,
           OutcomeRule::alwaysSuccess()});
}
