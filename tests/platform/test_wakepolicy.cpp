#include "platform/windows/winwaketimer.h"

#include <gtest/gtest.h>

TEST(WakePolicy, SaysWhenThePowerPlanOrTheSystemKeepsTheComputerAsleep) {
    struct Case {
        const char *name;
        WakePolicy policy;
        const char *says; // empty: it wakes
    };
    const Case cases[] = {
        {"allowed", {true, 1u, 1u}, ""},
        {"not read", {true, std::nullopt, std::nullopt}, ""},
        {"important only", {true, 2u, 2u}, ""},
        {"no resume", {false, 1u, 1u}, "本机不支持定时唤醒"},
        {"off on mains", {true, 0u, 1u}, "当前电源计划接通电源时禁止唤醒定时器"},
        {"off on battery", {true, 1u, 0u}, "当前电源计划使用电池时禁止唤醒定时器"},
        {"off on both", {true, 0u, 0u}, "当前电源计划接通电源和使用电池时禁止唤醒定时器"},
    };
    for (const Case &c : cases) {
        const QString text = wakePolicyReason(c.policy);
        const QString says = QString::fromUtf8(c.says);
        if (says.isEmpty()) {
            EXPECT_TRUE(text.isEmpty()) << c.name << ": " << text.toStdString();
        } else {
            EXPECT_TRUE(text.startsWith(says)) << c.name << ": " << text.toStdString();
        }
    }
    EXPECT_TRUE(wakePolicyReason({true, 0u, 0u}).contains(QStringLiteral("允许使用唤醒定时器")))
        << "it says where the setting is";
}
