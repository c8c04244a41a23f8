#include "kinds/procwindow/procwindowactions.h"

#include "platform/effecttypes.h"
#include "platform/services.h"
#include "platform/windowcontrol.h"

#include <optional>

namespace {

const QString STATE_LABEL = QStringLiteral("进程窗口状态");
const QString TRANS_LABEL = QStringLiteral("进程窗口透明度");
const QString PLACE_LABEL = QStringLiteral("进程窗口移动");

std::optional<ProcessTarget> targetOf(const QString &name, const QString &pid) {
    if (name.size() > 3)
        return ProcessTarget{name, QString()};
    if (!pid.isEmpty())
        return ProcessTarget{QString(), pid};
    return std::nullopt;
}

template <class Change>
ActionResult perform(const Services &services, const QString &label, const QString &name,
                     const QString &pid, Change change) {
    const std::optional<ProcessTarget> target = targetOf(name, pid);
    if (!target)
        return ActionResult::failure(QStringLiteral("【%1】未指定进程名或进程ID").arg(label));
    return ActionResult::errorOrSuccess(change(*services.windows, *target));
}

} // namespace

ActionResult setProcessStatue(const Services &services, const QString &name, const QString &pid,
                              int state) {
    if (state < 0 || state > static_cast<int>(WindowState::Activate))
        return ActionResult::failure(
            QStringLiteral("【%1】无效的窗口状态：%2").arg(STATE_LABEL).arg(state));
    return perform(services, STATE_LABEL, name, pid,
                   [state](WindowControl &w, const ProcessTarget &t) {
                       return w.setState(t, static_cast<WindowState>(state));
                   });
}

ActionResult setProcessWindowTrans(const Services &services, const QString &name,
                                   const QString &pid, int trans) {
    if (trans < 0 || trans > 255)
        return ActionResult::failure(
            QStringLiteral("【%1】透明度应在 0 到 255 之间：%2").arg(TRANS_LABEL).arg(trans));
    return perform(
        services, TRANS_LABEL, name, pid,
        [trans](WindowControl &w, const ProcessTarget &t) { return w.setOpacity(t, trans); });
}

ActionResult setProcessWindowResize(const Services &services, int x, int y, const QString &name,
                                    const QString &pid, int width, int height) {
    if (width < 1 || height < 1)
        return ActionResult::failure(
            QStringLiteral("【%1】窗口尺寸无效：%2×%3").arg(PLACE_LABEL).arg(width).arg(height));
    return perform(services, PLACE_LABEL, name, pid, [=](WindowControl &w, const ProcessTarget &t) {
        return w.place(t, x, y, width, height);
    });
}
