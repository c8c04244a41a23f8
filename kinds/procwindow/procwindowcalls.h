#pragma once

#include "kinds/family/actioncall.h"

class Reader;

// Each call names one process of a window kind: by its name, or by its pid when the name is
// empty.
namespace action {

struct SetProcessStatue {
    static constexpr const char *actionName = "setProcessStatue";
    int state = 0;
    QString name;
    QString pid;
    void describe(CallDescriber &d) const { d << name << pid << state; }
    bool operator==(const SetProcessStatue &) const = default;
};
struct SetProcessWindowTrans {
    static constexpr const char *actionName = "setProcessWindowTrans";
    int transparency = 0;
    QString name;
    QString pid;
    void describe(CallDescriber &d) const { d << name << pid << transparency; }
    bool operator==(const SetProcessWindowTrans &) const = default;
};
struct SetProcessWindowResize {
    static constexpr const char *actionName = "setProcessWindowResize";
    int x = 0;
    int y = 0;
    QString name;
    QString pid;
    int width = 0;
    int height = 0;
    void describe(CallDescriber &d) const { d << x << y << name << pid << width << height; }
    bool operator==(const SetProcessWindowResize &) const = default;
};

} // namespace action

void decodeWindowState(Reader &r, Calls &calls);
void decodeWindowTransparency(Reader &r, Calls &calls);
void decodeWindowPlace(Reader &r, Calls &calls);
