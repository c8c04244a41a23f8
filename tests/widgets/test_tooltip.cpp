#include "widgets/tooltip.h"

#include "fakes/manualdeferrer.h"
#include "widgettestsupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SizeCase {
    const char *name;
    QString text;
    QSize size;
};

void PrintTo(const SizeCase &c, std::ostream *os) {
    *os << c.name;
}

class ToolTipSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ToolTipSize, FollowsTheTextWidth) {
    EXPECT_EQ(ToolTip::tipSize(GetParam().text), GetParam().size) << GetParam().name;
}

const SizeCase kSizes[] = {
    {"ten Chinese characters and one marker pair", QStringLiteral("一二三四五六七八九十\n@1ab@1"),
     QSize(129, 29)},
    {"one Latin line", QStringLiteral("abc"), QSize(23, 17)},
    {"a lone marker still counts", QStringLiteral("@1x"), QSize(13, 17)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToolTipSize, ::testing::ValuesIn(kSizes));

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setGeometry(100, 200, 80, 20);
        owner.show();
    }
    QTextEdit *tipText(ToolTip &tip) {
        return tip.tipWindow() ? tip.tipWindow()->findChild<QTextEdit *>(QStringLiteral("tipText"))
                               : nullptr;
    }
    ManualDeferrer time;
    QWidget owner;
};

TEST_F(ToolTipTest, StandsAboveTheWidgetWithColouredRuns) {
    ToolTip tip(&owner);
    const QString text = QStringLiteral("设置@1日期@1输入框\n@2双击@2可弹出\n@1未完");
    tip.showtip(text);
    QWidget *w = tip.tipWindow();
    ASSERT_NE(w, nullptr);
    // At least the nominal size, and tall enough that no line scrolls out of sight.
    const QSize size = ToolTip::tipSize(text);
    EXPECT_GE(w->width(), size.width());
    EXPECT_GE(w->height(), size.height());
    EXPECT_LE(tipText(tip)->document()->size().height(), w->height() - 2);
    const QPoint anchor = owner.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w->pos(), QPoint(anchor.x(), anchor.y() - w->height()));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);

    const auto runs = fragmentsOf(tipText(tip)->document());
    QStringList red, blue;
    for (const Fragment &f : runs) {
        if (f.color() == QStringLiteral("#ff0000"))
            red << f.text;
        if (f.color() == QStringLiteral("#0000ff"))
            blue << f.text;
    }
    EXPECT_EQ(red, QStringList{QStringLiteral("日期")});
    EXPECT_EQ(blue, QStringList{QStringLiteral("双击")});
    EXPECT_EQ(tipText(tip)->toPlainText(), QStringLiteral("设置日期输入框\n双击可弹出\n@1未完"));
}

TEST_F(ToolTipTest, AnchorAtAnotherWidgetPlusOffset) {
    QWidget other;
    other.setGeometry(300, 400, 50, 20);
    other.show();
    ToolTip tip(&owner);
    tip.showtip(QStringLiteral("x"), &other, 5, 7);
    ASSERT_NE(tip.tipWindow(), nullptr);
    const QPoint anchor = other.mapToGlobal(QPoint(5, 7));
    EXPECT_EQ(tip.tipWindow()->pos(), QPoint(anchor.x(), anchor.y() - tip.tipWindow()->height()));
    EXPECT_GE(tip.tipWindow()->height(), 17);
}

// A tip wider than the screen, anchored near its right edge: wrapped, whole and on the screen.
TEST_F(ToolTipTest, WiderThanTheScreenIsWrappedAndKeptOnIt) {
    const QRect area = owner.screen()->availableGeometry();
    owner.move(area.right() - 40, area.top() + 300);
    const QString name = QStringLiteral("很长的任务名").repeated(60) + QStringLiteral("结尾");
    const QString text = QStringLiteral("@1任务@1：") + name + QStringLiteral("\n第二行");
    ASSERT_GT(ToolTip::tipSize(text).width(), area.width());
    ToolTip tip(&owner);
    tip.showtip(text);
    QWidget *w = tip.tipWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->x() << "," << w->y() << " " << w->width();
    EXPECT_EQ(tipText(tip)->toPlainText(),
              QStringLiteral("任务：") + name + QStringLiteral("\n第二行"));
    EXPECT_LE(tipText(tip)->document()->size().height(), w->height() - 2);
    EXPECT_LE(tipText(tip)->document()->size().width(), w->width());
}

TEST_F(ToolTipTest, SecondShowWhileOpenDoesNothingAndEmptyTextShowsNothing) {
    ToolTip tip(&owner);
    tip.showtip(QString());
    EXPECT_EQ(tip.tipWindow(), nullptr);
    tip.showtip(QStringLiteral("first"));
    QWidget *w = tip.tipWindow();
    tip.showtip(QStringLiteral("second one"));
    EXPECT_EQ(tip.tipWindow(), w);
    EXPECT_EQ(tipText(tip)->toPlainText(), QStringLiteral("first"));
    tip.hidetip();
    EXPECT_EQ(tip.tipWindow(), nullptr);
    tip.showtip(QStringLiteral("second one"));
    EXPECT_EQ(tipText(tip)->toPlainText(), QStringLiteral("second one"));
}

TEST_F(ToolTipTest, ClosesAfterItsTimeOrOnAClick) {
    ToolTip tip(&owner, nullptr, 8000);
    tip.setTime(3000);
    tip.showtip(QStringLiteral("tip"));
    time.advance(2999);
    EXPECT_NE(tip.tipWindow(), nullptr);
    time.advance(1);
    EXPECT_EQ(tip.tipWindow(), nullptr);

    tip.showtip(QStringLiteral("tip"));
    ASSERT_NE(tip.tipWindow(), nullptr);
    QTest::mouseClick(tipText(tip)->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(tip.tipWindow(), nullptr);
    // The time-out of a closed tip does not close the next one early.
    tip.showtip(QStringLiteral("tip"));
    time.advance(2000);
    EXPECT_NE(tip.tipWindow(), nullptr);
}

// A control bound twice (a window's own tip over a shared one) shows one tip, the last.
TEST_F(ToolTipTest, BindingAgainReplacesTheTipInsteadOfAddingOne) {
    auto *control = new QWidget(&owner);
    control->setGeometry(0, 0, 20, 10);
    BoundToolTip *first = bindToolTip(control, QStringLiteral("共用"), 5);
    BoundToolTip *second = bindToolTip(control, QStringLiteral("自己的"), 9);
    EXPECT_EQ(first, second);
    int tips = 0;
    for (QObject *child : control->children())
        tips += dynamic_cast<BoundToolTip *>(child) ? 1 : 0;
    EXPECT_EQ(tips, 1);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(control, &enter);
    EXPECT_EQ(second->text(), QStringLiteral("自己的"));
    EXPECT_EQ(second->time(), 9000);
    // A new time reaches every tip bound under a window.
    setBoundToolTipSeconds(&owner, 30);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control, &leave);
    QCoreApplication::sendEvent(control, &enter);
    EXPECT_EQ(second->time(), 30000);
}

TEST_F(ToolTipTest, BoundTipShowsOnEnterForItsSecondsAndHidesOnLeave) {
    auto *control = new QWidget(&owner);
    control->setGeometry(0, 0, 20, 10);
    BoundToolTip *tip = bindToolTip(control, QStringLiteral("@1说明@1"), 5);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(control, &enter);
    ASSERT_NE(tip->tipWindow(), nullptr);
    EXPECT_EQ(tip->time(), 5000);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control, &leave);
    EXPECT_EQ(tip->tipWindow(), nullptr);

    // A control closed with its tip open takes the tip and its time-out along.
    QCoreApplication::sendEvent(control, &enter);
    ASSERT_NE(tip->tipWindow(), nullptr);
    delete control;
    time.advance(10000);
    EXPECT_EQ(time.pending(), 0);
}

} // namespace
