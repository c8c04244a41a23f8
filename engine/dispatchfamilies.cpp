#include "engine/dispatchtable.h"

// Each kind family adds the one call that registers its actions, e.g.
// registerPowerActions(table), declared in its engine/dispatch_<family>.h.
void registerFamilyActions(ActionTable &table) {
    (void)table;
}
