#include "kinds/mouse/mouseactions.h"

#include "core/catalogue.h"
#include "kinds/family/reader.h"
#include "platform/inputcontrol.h"
#include "platform/services.h"

#include <cstdlib>

ActionResult mouseAction(const Services &services, int button, int action, std::optional<int> x,
                         std::optional<int> y, int mode) {
    const QString label = QStringLiteral("【%1】").arg(kindLabel(kinds::Mouse));
    if (button < 0 || button > 3)
        return ActionResult::failure(label +
                                     QStringLiteral("鼠标按键 %1 无效，应为 0 到 3").arg(button));
    if (button < 3 && action != 0 && action != 1)
        return ActionResult::failure(
            label + QStringLiteral("按键动作 %1 无效，应为 0（点击）或 1（双击）").arg(action));
    if (button == 3 && std::abs(action) > INT_WHEEL_STEPS_MAX)
        return ActionResult::failure(label + QStringLiteral("滚动单位 %1 超出范围（-%2 到 %2）")
                                                 .arg(action)
                                                 .arg(INT_WHEEL_STEPS_MAX));
    const bool move = x.has_value() && y.has_value();
    if (move && (mode < 0 || mode > 2))
        return ActionResult::failure(label +
                                     QStringLiteral("移动方式 %1 无效，应为 0 到 2").arg(mode));
    MouseControl &mouse = *services.mouse;
    if (move) {
        const QString moved = mouse.moveCursor(static_cast<CursorMove>(mode), *x, *y);
        if (!moved.isEmpty())
            return ActionResult::failure(moved);
    }
    if (button == 3)
        return ActionResult::errorOrSuccess(action == 0 ? QString() : mouse.turnWheel(action));
    return ActionResult::errorOrSuccess(mouse.click(static_cast<MouseButton>(button), action + 1));
}
