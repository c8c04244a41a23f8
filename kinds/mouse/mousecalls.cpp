#include "kinds/mouse/mousecalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"

void decodeMouse(Reader &r, Calls &calls) {
    action::MouseAction m;
    const QStringList at = splitMulti(r.command());
    if (at.size() >= 2) {
        m.x = r.number(at[0], QStringLiteral("鼠标 X 坐标"));
        m.y = r.number(at[1], QStringLiteral("鼠标 Y 坐标"));
    }
    m.button = r.number(r.p2(), QStringLiteral("鼠标按键"));
    m.action = r.number(r.p3(), QStringLiteral("按键动作"));
    m.mode = r.number(r.p1(), QStringLiteral("移动方式"));
    calls.push_back(m);
}
