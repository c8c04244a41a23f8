#include "core/statusmarkers.h"

#include <gtest/gtest.h>

#include <ostream>

using statusmarkers::Run;

namespace {

struct SplitCase {
    const char *name;
    QString text;
    bool withinLine;
    QList<Run> runs;
};

void PrintTo(const SplitCase &c, std::ostream *os) {
    *os << c.name;
}

class StatusMarkerSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StatusMarkerSplit, GivesTheRuns) {
    const SplitCase &c = GetParam();
    EXPECT_EQ(statusmarkers::split(c.text, c.withinLine), c.runs) << c.name;
}

const SplitCase kSplitCases[] = {
    {"two red runs",
     QStringLiteral("成功将@1%1@1个任务@1%2@1！").arg(1).arg(QStringLiteral("启用")),
     false,
     {{QStringLiteral("成功将"), 0},
      {QStringLiteral("1"), 1},
      {QStringLiteral("个任务"), 0},
      {QStringLiteral("启用"), 1},
      {QStringLiteral("！"), 0}}},
    {"lone marker stays text",
     QStringLiteral("保存@1失败"),
     false,
     {{QStringLiteral("保存@1失败"), 0}}},
    {"blue and red",
     QStringLiteral("@2a@2b@1c@1"),
     false,
     {{QStringLiteral("a"), 2}, {QStringLiteral("b"), 0}, {QStringLiteral("c"), 1}}},
    {"nearest closing marker of the same kind",
     QStringLiteral("@1a@2b@1c@2"),
     false,
     {{QStringLiteral("a@2b"), 1}, {QStringLiteral("c@2"), 0}}},
    {"empty run is not a run", QStringLiteral("@1@1x"), false, {{QStringLiteral("@1@1x"), 0}}},
    {"run spans a line break", QStringLiteral("@1a\nb@1"), false, {{QStringLiteral("a\nb"), 1}}},
    {"within a line the markers stay",
     QStringLiteral("@1a\nb@1"),
     true,
     {{QStringLiteral("@1a\nb@1"), 0}}},
    {"within a line, runs on each line",
     QStringLiteral("@1a@1\n@2b@2"),
     true,
     {{QStringLiteral("a"), 1}, {QStringLiteral("\n"), 0}, {QStringLiteral("b"), 2}}},
    {"empty text", QString(), false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatusMarkerSplit, ::testing::ValuesIn(kSplitCases));

TEST(StatusMarkers, StripAndCountTakeEveryMarker) {
    const QString text = QStringLiteral("@1ab@1\n@2c");
    EXPECT_EQ(statusmarkers::strip(text), QStringLiteral("ab\nc"));
    EXPECT_EQ(statusmarkers::count(text), 3);
}

} // namespace
