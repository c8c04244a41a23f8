#include "kinds/mouse/mousecalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

int wheelStepsOfStored(int stored) {
    return stored / 10;
}

void decodeMouse(Reader &r, Calls &calls) {
    action::MouseAction m;
    const QStringList at = splitMulti(r.command());
    if (at.size() >= 2) {
        m.x = r.number(at[0], QStringLiteral("鼠标 X 坐标"));
        m.y = r.number(at[1], QStringLiteral("鼠标 Y 坐标"));
    }
    m.button = r.number(r.p2(), QStringLiteral("鼠标按键"));
    m.action = r.number(r.p3(), m.button == 3 ? QStringLiteral("滚轮滚动单位")
                                              : QStringLiteral("按键动作"));
    m.mode = r.number(r.p1(), QStringLiteral("移动方式"));
    calls.push_back(m);
}
