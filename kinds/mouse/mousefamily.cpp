#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/mouse/mouseactions.h"
#include "kinds/mouse/mousecalls.h"

void addMouseFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::Mouse}, decodeMouse});
    f.action<MouseAction>([](const Services &s, const MouseAction &c) {
        const int action = c.button == 3 ? wheelStepsOfStored(c.action) : c.action;
        return mouseAction(s, c.button, action, c.x, c.y, c.mode);
    });
}
