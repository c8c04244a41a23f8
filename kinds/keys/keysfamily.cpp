#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/keys/keysactions.h"
#include "kinds/keys/keyscalls.h"

void addKeysFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::PressKeys}, decodeKeys});
    f.action<PressKey>(
        [](const Services &s, const PressKey &c) { return pressKey(s, c.expression); });
}
