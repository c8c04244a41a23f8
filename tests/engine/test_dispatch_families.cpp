#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "kinds/family/familyregistry.h"
#include "kinds/files/filescalls.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(DispatchFamilies, EveryKindIsServedByExactlyOneFamily) {
    std::map<int, int> rowsOfKind;
    for (const FamilyRow &row : families().rows()) {
        EXPECT_NE(row.decode, nullptr);
        for (int kind : row.kinds)
            ++rowsOfKind[kind];
    }
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        EXPECT_EQ(rowsOfKind[kind], 1) << "kind " << kind;
        ASSERT_NE(families().rowOf(kind), nullptr) << "kind " << kind;
    }
    EXPECT_EQ(rowsOfKind.size(), std::size_t(INT_TASK_TYPE_COUNT)) << "a row serves no kind";
    EXPECT_EQ(families().rowOf(-1), nullptr);
    EXPECT_EQ(families().rowOf(INT_TASK_TYPE_COUNT), nullptr);
}

// The scheduler gives a run that waits on the user a worker of its own: exactly the message
// box kinds say so.
TEST(DispatchFamilies, OnlyTheMessageKindsWaitForAnAnswer) {
    Dispatcher dispatcher{Services{}};
    for (int kind = -1; kind <= INT_TASK_TYPE_COUNT; ++kind)
        EXPECT_EQ(dispatcher.waitsForAnswer(kind), kind >= 0 && isMessageKind(kind))
            << "kind " << kind;
}

// Two call types with the same fields are still different calls.
TEST(DispatchFamilies, CallsCompareByTypeAndValue) {
    using namespace action;
    const ActionCall copy = CopyFiles{{"a"}, {"b"}};
    EXPECT_TRUE(copy == ActionCall(CopyFiles{{"a"}, {"b"}}));
    EXPECT_FALSE(copy == ActionCall(CopyFiles{{"a"}, {"c"}}));
    EXPECT_FALSE(copy == ActionCall(MoveFiles{{"a"}, {"b"}}));
    EXPECT_FALSE(copy == ActionCall());
    EXPECT_TRUE(ActionCall() == ActionCall());
    ASSERT_NE(copy.getIf<CopyFiles>(), nullptr);
    EXPECT_EQ(copy.get<CopyFiles>().targets, QStringList({"b"}));
    EXPECT_EQ(copy.getIf<MoveFiles>(), nullptr);
    EXPECT_EQ(copy.name(), "copyFiles");
    EXPECT_EQ(copy.describe(), "copyFiles([\"a\"], [\"b\"])");
}

} // namespace
