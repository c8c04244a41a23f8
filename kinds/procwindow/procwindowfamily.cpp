#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/procwindow/procwindowcalls.h"

void addProcWindowFamily(FamilyRegistry &f) {
    const OutcomeRule rule = OutcomeRule::joined(QStringLiteral("\n"));
    f.add({{kinds::WindowState}, decodeWindowState, rule});
    f.add({{kinds::WindowTransparency}, decodeWindowTransparency, rule});
    f.add({{kinds::WindowPlace}, decodeWindowPlace, rule});
}
