#include "core/storedvalues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 MAX = std::numeric_limits<qint64>::max();

struct WholeCase {
    const char *label;
    QVariant stored;
    qint64 expected;
    bool clamped;
};

class StoredWholeTest : public ::testing::TestWithParam<WholeCase> {};

// Periods as a damaged row may hold them, read into 0 .. MAX_STORED_SECONDS with 60 for NULL.
TEST_P(StoredWholeTest, StaysInRangeWithoutAnUndefinedConversion) {
    const WholeCase &c = GetParam();
    bool clamped = !c.clamped;
    EXPECT_EQ(storedWhole(c.stored, 0, MAX_STORED_SECONDS, 60, &clamped), c.expected);
    EXPECT_EQ(clamped, c.clamped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWholeTest,
    ::testing::Values(WholeCase{"plain", qint64(3600), 3600, false},
                      WholeCase{"null", QVariant(), 60, false},
                      WholeCase{"negative", qint64(-5), 0, true},
                      WholeCase{"beyond", qint64(MAX), MAX_STORED_SECONDS, true},
                      WholeCase{"huge_real", 1e300, MAX_STORED_SECONDS, true},
                      WholeCase{"minus_huge_real", -1e300, 0, true},
                      WholeCase{"real", 90.75, 90, false},
                      WholeCase{"whole_text", QStringLiteral("120"), 120, false},
                      WholeCase{"real_text", QStringLiteral("1e300"), MAX_STORED_SECONDS, true},
                      WholeCase{"word", QStringLiteral("abc"), 60, true},
                      WholeCase{"blob", QByteArray("\x01\x02", 2), 60, true}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(StoredValues, RepeatCountsReachTheLargestWholeNumberWithoutWrapping) {
    bool clamped = false;
    EXPECT_EQ(storedWhole(9.3e18, 0, MAX, 1, &clamped), MAX);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(storedWhole(qint64(MAX), 0, MAX, 1, &clamped), MAX);
    EXPECT_FALSE(clamped);
}

TEST(StoredValues, StartTimesStayBetweenTheEpochAndTheLastDayKept) {
    bool clamped = false;
    EXPECT_EQ(storedTime(1e300, &clamped), MAX_STORED_TIME);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(storedTime(-1e300, &clamped), 0.0);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(storedTime(QStringLiteral("abc"), &clamped), 0.0);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(storedTime(1700000000.5, &clamped), 1700000000.5);
    EXPECT_FALSE(clamped);
    EXPECT_EQ(storedTime(qint64(1700000000), &clamped), 1700000000.0);
    EXPECT_FALSE(clamped);
}

} // namespace
