#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/keys/keyscalls.h"

void addKeysFamily(FamilyRegistry &f) {
    f.add({{kinds::PressKeys}, decodeKeys});
}
