#include "widgets/rollinglabel.h"

#include "fakes/manualdeferrer.h"
#include "widgettestsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(RollingLabel, RollsOnlyWhenTheTextIsWider) {
    ManualDeferrer time;
    QWidget owner;
    rollTextLabel fits(&owner, QStringLiteral("abcdefgh"), 500, 8);
    fits.pack_();
    time.advance(5000);
    EXPECT_FALSE(fits.isRolling());
    EXPECT_EQ(fits.shownText(), QStringLiteral("abcdefgh"));

    rollTextLabel wide(&owner, QStringLiteral("abcdefghi"), 500, 8);
    wide.pack_();
    EXPECT_TRUE(wide.isRolling());
    EXPECT_EQ(wide.shownText(), QStringLiteral("abcdefghi"));
    time.advance(499);
    EXPECT_EQ(wide.shownText(), QStringLiteral("abcdefghi"));
    time.advance(1);
    EXPECT_EQ(wide.shownText(), QStringLiteral("bcdefghi   a"));
    time.advance(500 * 11); // a whole cycle of 12 characters
    EXPECT_EQ(wide.shownText(), QStringLiteral("abcdefghi   "));

    // Chinese characters count two cells: five of them are too wide for 8.
    rollTextLabel chinese(&owner, QStringLiteral("一二三四五"), 200, 8);
    chinese.pack_();
    EXPECT_TRUE(chinese.isRolling());
}

TEST(RollingLabel, NewTextRollsOnAndStartRollKeepsOneCycle) {
    ManualDeferrer time;
    QWidget owner;
    rollTextLabel label(&owner, QStringLiteral("short"), 500, 8);
    label.pack_();
    EXPECT_FALSE(label.isRolling());
    label.startRoll();
    label.startRoll();
    time.advance(500);
    EXPECT_EQ(label.shownText(), QStringLiteral("hort   s")); // one step, not two
    label.setText(QStringLiteral("xyz1234567"));
    EXPECT_EQ(label.shownText(), QStringLiteral("xyz1234567"));
    time.advance(500);
    EXPECT_EQ(label.shownText(), QStringLiteral("yz1234567   x"));
}

TEST(RollingLabel, AWiderTextLeavesAStillLabelStill) {
    ManualDeferrer time;
    QWidget owner;
    rollTextLabel label(&owner, QStringLiteral("abc"), 500, 4);
    label.pack_();
    ASSERT_FALSE(label.isRolling());
    label.setText(QStringLiteral("abcde"));
    time.advance(5000);
    EXPECT_FALSE(label.isRolling());
    EXPECT_EQ(label.shownText(), QStringLiteral("abcde"));
    EXPECT_EQ(time.pending(), 0);
}

TEST(RollingLabel, StepsDieWithTheLabel) {
    ManualDeferrer time;
    auto label =
        std::make_unique<rollTextLabel>(nullptr, QStringLiteral("a long text here"), 500, 4);
    label->pack_();
    ASSERT_EQ(time.pending(), 1);
    EXPECT_EQ(time.contexts().value(0), label.get());
    label.reset();
    time.advance(5000);
    EXPECT_EQ(time.pending(), 0);
}

} // namespace
