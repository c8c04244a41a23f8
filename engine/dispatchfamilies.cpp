#include "engine/dispatchtable.h"
#include "engine/dispatch_power.h"
#include "engine/dispatch_message.h"
#include "engine/dispatch_values.h"

// Each kind family adds the one call that registers its actions, e.g.
// registerPowerActions(table), declared in its engine/dispatch_<family>.h.
void registerFamilyActions(ActionTable &table) {
    registerPowerActions(table);
    registerMessageActions(table);
    registerValuesActions(table);
}
