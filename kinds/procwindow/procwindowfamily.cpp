#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/procwindow/procwindowactions.h"
#include "kinds/procwindow/procwindowcalls.h"

void addProcWindowFamily(FamilyRegistry &f) {
    using namespace action;
    const OutcomeRule rule = OutcomeRule::joined(QStringLiteral("\n"));
    f.add({{kinds::WindowState}, decodeWindowState, rule});
    f.add({{kinds::WindowTransparency}, decodeWindowTransparency, rule});
    f.add({{kinds::WindowPlace}, decodeWindowPlace, rule});
    f.action<SetProcessStatue>([](const Services &s, const SetProcessStatue &c) {
        return setProcessStatue(s, c.name, c.pid, c.state);
    });
    f.action<SetProcessWindowTrans>([](const Services &s, const SetProcessWindowTrans &c) {
        return setProcessWindowTrans(s, c.name, c.pid, c.transparency);
    });
    f.action<SetProcessWindowResize>([](const Services &s, const SetProcessWindowResize &c) {
        return setProcessWindowResize(s, c.x, c.y, c.name, c.pid, c.width, c.height);
    });
}
