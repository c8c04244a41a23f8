#include "widgets/statusline.h"

#include "fakes/manualdeferrer.h"
#include "support/waitfor.h"
#include "widgettestsupport.h"

#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString shown(const QTextEdit &area) {
    return area.toPlainText();
}

TEST(StatusLine, MarkersSelectTheEmphasisTags) {
    QTextEdit area;
    setStatusContent(
        &area, QStringLiteral("成功将@1%1@1个任务@1%2@1！").arg(1).arg(QStringLiteral("启用")));
    const auto f = fragmentsOf(area.document());
    ASSERT_EQ(f.size(), 5);
    const QStringList texts = {QStringLiteral("成功将"), QStringLiteral("1"),
                               QStringLiteral("个任务"), QStringLiteral("启用"),
                               QStringLiteral("！")};
    const QStringList colors = {QString(), QStringLiteral("#ff0000"), QString(),
                                QStringLiteral("#ff0000"), QString()};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f[i].text, texts[i]);
        EXPECT_EQ(f[i].color(), colors[i]) << i;
    }
    EXPECT_TRUE(area.isReadOnly());
}

TEST(StatusLine, DefaultTagPictureAndAppending) {
    QTextEdit area;
    QTextCharFormat green;
    green.setForeground(QColor(QStringLiteral("#00ff00")));
    setTextTag(&area, QStringLiteral("Describe"), green);
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    setStatusContent(&area, QStringLiteral("x@2y@2"), img, QStringLiteral("@1z@1w"), 1,
                     QStringLiteral("Describe"));
    setStatusContent(&area, QStringLiteral("@1lone"), QImage(), QString(), 0);
    const auto f = fragmentsOf(area.document());
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0].text, QStringLiteral("x"));
    EXPECT_EQ(f[0].color(), QStringLiteral("#00ff00"));
    EXPECT_EQ(f[1].color(), QStringLiteral("#0000ff")); // a marked run takes only its own tag
    EXPECT_TRUE(f[2].format.isImageFormat());
    EXPECT_EQ(f[2].format.toImageFormat().width(), 4);
    EXPECT_EQ(f[3].text, QStringLiteral("z"));
    EXPECT_EQ(f[3].color(), QStringLiteral("#ff0000"));
    EXPECT_EQ(f[4].text, QStringLiteral("w"));
    EXPECT_EQ(f[5].text, QStringLiteral("@1lone")); // appended, lone marker as text
}

TEST(StatusLine, BlinksThreeTimesAndThenStays) {
    ManualDeferrer time;
    QTextEdit area;
    setStatusContent(&area, QStringLiteral("@1开始时间不能为空@1"), QImage(), QString(), 1,
                     QString(), INT_BLINK_TIMES);
    // (moment in ms, visible?)
    const std::pair<int, bool> steps[] = {{1499, true},  {1500, false}, {1999, false},
                                          {2000, true},  {3500, false}, {4000, true},
                                          {5500, false}, {6000, true},  {20000, true}};
    qint64 at = 0;
    for (const auto &[moment, visible] : steps) {
        time.advance(moment - at);
        at = moment;
        EXPECT_EQ(shown(area), visible ? QStringLiteral("开始时间不能为空") : QString()) << moment;
    }
    EXPECT_EQ(time.pending(), 0);
    // The text comes back with its emphasis.
    EXPECT_EQ(fragmentsOf(area.document()).value(0).color(), QStringLiteral("#ff0000"));
}

TEST(StatusLine, NewerMessageCancelsOlderBlinking) {
    ManualDeferrer time;
    QTextEdit area;
    setStatusContent(&area, QStringLiteral("old"), QImage(), QString(), 1, QString(), 3);
    time.advance(1000);
    setStatusContent(&area, QStringLiteral("new"));
    for (int i = 0; i < 20; ++i) {
        time.advance(500);
        ASSERT_EQ(shown(area), QStringLiteral("new")) << i;
    }
    // A newer blinking message blinks on its own schedule.
    setStatusContent(&area, QStringLiteral("again"), QImage(), QString(), 1, QString(), 1);
    time.advance(1500);
    EXPECT_EQ(shown(area), QString());
    time.advance(500);
    EXPECT_EQ(shown(area), QStringLiteral("again"));
}

TEST(StatusLine, PendingBlinkStepsDieWithTheirArea) {
    ManualDeferrer time;
    auto area = std::make_unique<QTextEdit>();
    setStatusContent(area.get(), QStringLiteral("x"), QImage(), QString(), 1, QString(), 3);
    ASSERT_GT(time.pending(), 0);
    for (QObject *context : time.contexts())
        EXPECT_EQ(context, area.get());
    area.reset();
    time.advance(10000); // must not touch the deleted area
    EXPECT_EQ(time.pending(), 0);
}

TEST(Deferred, QtTimersDropCallsOfDestroyedContexts) {
    bool ran = false;
    bool kept = false;
    auto gone = std::make_unique<QObject>();
    QObject stays;
    callLater(gone.get(), 0, [&ran] { ran = true; });
    callLater(&stays, 0, [&kept] { kept = true; });
    gone.reset();
    // Both were due at once and run in order, so the dropped one would have run by now.
    EXPECT_TRUE(waitFor([&kept] { return kept; }));
    EXPECT_FALSE(ran);
}

} // namespace
