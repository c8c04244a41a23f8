#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/recyclebin/recyclebincalls.h"

void addRecycleBinFamily(FamilyRegistry &f) {
    f.add({{kinds::EmptyRecycleBin}, decodeRecycleBin, OutcomeRule::last()});
}
