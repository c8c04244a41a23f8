#include "core/keys.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char *expression;
    const char *groups; // the groups read back in their stored form; nullptr for an error
    const char *error;  // a part of the error text
};

TEST(KeyGroups, ExpressionsReadIntoGroupsOrNameWhatIsWrong) {
    const ReadCase cases[] = {
        {"ctrl+a ctrl+c F12 enter", "ctrl+a ctrl+c F12 enter", nullptr},
        // Doubled blanks, another case, modifiers in another order.
        {"  SHIFT+Ctrl+A   f12 ", "ctrl+shift+a F12", nullptr},
        {"alt+shift+ctrl+0x60", "ctrl+alt+shift+0x60", nullptr},
        // A modifier key on its own, or held with another modifier, is a key like any other.
        {"shift ctrl+shift leftctrl", "shift ctrl+shift leftctrl", nullptr},
        {"ctrl+nosuchkey", nullptr, "未知的按键名称“nosuchkey”"},
        {"ctrl+a f13", nullptr, "未知的按键名称“f13”"},
        {"ctrl+", nullptr, "按键组“ctrl+”不完整"},
        {"+a", nullptr, "按键组“+a”不完整"},
        {"a+b", nullptr, "按键组“a+b”中的“a”不是修饰键"},
        {"shift+rightshift", nullptr, "按键组“shift+rightshift”中的修饰键与按键重复"},
        {"alt+leftmenu", nullptr, "按键组“alt+leftmenu”中的修饰键与按键重复"},
        {"", nullptr, "没有要按下的按键"},
        {"   ", nullptr, "没有要按下的按键"},
    };
    for (const ReadCase &c : cases) {
        const KeyExpression r = parseKeyExpression(QString::fromUtf8(c.expression));
        if (c.groups) {
            EXPECT_TRUE(r.ok()) << c.expression << ": " << r.error.toStdString();
            EXPECT_EQ(keyExpressionText(r.groups).toStdString(), c.groups) << c.expression;
        } else {
            EXPECT_FALSE(r.ok()) << c.expression;
            EXPECT_TRUE(r.groups.isEmpty()) << c.expression;
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
        }
    }
}

TEST(KeyGroups, EveryTableKeyIsAGroupOfItsOwn) {
    for (const QString &name : STRS_KEYS_NAME) {
        const KeyExpression r = parseKeyExpression(name);
        ASSERT_TRUE(r.ok()) << name.toStdString();
        EXPECT_EQ(r.groups.value(0).key, name);
    }
}

} // namespace
