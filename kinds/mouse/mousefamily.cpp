#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/mouse/mousecalls.h"

void addMouseFamily(FamilyRegistry &f) {
    f.add({{kinds::Mouse}, decodeMouse});
}
