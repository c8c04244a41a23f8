#include "kinds/family/familylist.h"
#include "kinds/family/familyregistry.h"

#define VELLORIN_DECLARE_ACTIONS(folder, actions, editors) void actions(FamilyRegistry &);
VELLORIN_FAMILIES(VELLORIN_DECLARE_ACTIONS)
#undef VELLORIN_DECLARE_ACTIONS

static FamilyRegistry everyFamily() {
    FamilyRegistry registry;
#define VELLORIN_ADD_ACTIONS(folder, actions, editors) actions(registry);
    VELLORIN_FAMILIES(VELLORIN_ADD_ACTIONS)
#undef VELLORIN_ADD_ACTIONS
    return registry;
}

const FamilyRegistry &families() {
    static const FamilyRegistry registry = everyFamily();
    return registry;
}
