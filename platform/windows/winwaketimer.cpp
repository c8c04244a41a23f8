#include "platform/windows/winwaketimer.h"

QString wakePolicyReason(const WakePolicy &policy) {
    if (!policy.resumeSupported)
        return QStringLiteral("本机不支持定时唤醒：系统不能从睡眠中按时唤醒计算机。");
    const bool mains = policy.allowOnMains.value_or(1) != 0;
    const bool battery = policy.allowOnBattery.value_or(1) != 0;
    if (mains && battery)
        return {};
    const QString where = !mains && !battery ? QStringLiteral("接通电源和使用电池时")
                          : !mains           ? QStringLiteral("接通电源时")
                                             : QStringLiteral("使用电池时");
    return QStringLiteral("当前电源计划%1禁止唤醒定时器，计算机不会为任务醒来。\n"
                          "请在 控制面板 → 电源选项 → 更改计划设置 → 更改高级电源设置 → 睡眠 → "
                          "允许使用唤醒定时器 中选择“启用”。")
        .arg(where);
}
