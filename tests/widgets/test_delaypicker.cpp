#include "widgets/delaypicker.h"
#include "widgets/durationfields.h"

#include "widgettestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct PickerCase {
    qint64 start;
    int hours, minutes, seconds;
};

void PrintTo(const PickerCase &c, std::ostream *os) {
    *os << c.start;
}

class DelayPicker : public ::testing::TestWithParam<PickerCase> {};

TEST_P(DelayPicker, ShowsTheSplitAndConfirmsTheSeconds) {
    const PickerCase &c = GetParam();
    std::optional<qint64> got;
    QPointer<delayedTime> picker = new delayedTime(
        nullptr, [&got](qint64 s) { got = s; }, 300, 200, c.start);
    EXPECT_EQ(picker->hoursBox()->value(), c.hours);
    EXPECT_EQ(picker->minutesBox()->value(), c.minutes);
    EXPECT_EQ(picker->secondsBox()->value(), c.seconds);
    picker->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    EXPECT_EQ(got, c.start);
    flushDeletes();
    EXPECT_TRUE(picker.isNull());
}

const PickerCase kPickers[] = {
    {5400, 1, 30, 0}, {432000, 120, 0, 0}, // five days: more than 99 hours stay as they are
    {60, 0, 1, 0},    {3725, 1, 2, 5},     {86313600, 23976, 0, 0}, // 999 days
};

INSTANTIATE_TEST_SUITE_P(Cases, DelayPicker, ::testing::ValuesIn(kPickers));

TEST(DelayPickerKeys, EnterConfirmsEscapeAndCancelNeverCall) {
    int calls = 0;
    qint64 last = -1;
    auto callback = [&](qint64 s) {
        ++calls;
        last = s;
    };
    QPointer<delayedTime> picker = new delayedTime(nullptr, callback, 300, 200, 90);
    EXPECT_EQ(picker->pos(), QPoint(220, 200));
    EXPECT_EQ(picker->size(), QSize(160, 110));
    EXPECT_EQ(picker->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(picker->isVisible());
    picker->secondsBox()->setValue(45);
    QTest::keyClick(picker->secondsBox(), Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 105);

    picker = new delayedTime(nullptr, callback, 300, 200, 90);
    QTest::keyClick(picker->hoursBox(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(picker.isNull());

    picker = new delayedTime(nullptr, callback, 300, 200, 90);
    picker->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
    flushDeletes();
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(calls, 1);
}

// Each field shows its whole number, side by side inside the border.
TEST(DelayPickerLayout, SpinBoxesShowTheirWholeValueInsideTheBorder) {
#ifdef Q_OS_WIN
    // The fixed columns were made for the digits of the Chinese system font.
    if (QFontMetrics(QApplication::font("QSpinBox")).horizontalAdvance(QLatin1Char('0')) > 6)
        GTEST_SKIP() << "this system's font has wider digits than the picker's columns hold";
#endif
    for (const qint64 start : {qint64(432000), qint64(86313600) + 59 * 60 + 59}) {
        QPointer<delayedTime> picker = new delayedTime(
            nullptr, [](qint64) {}, 300, 200, start);
        const QRect inside = picker->rect().adjusted(2, 2, -2, -2);
        const QSpinBox *boxes[] = {picker->hoursBox(), picker->minutesBox(), picker->secondsBox()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(inside.contains(boxes[i]->geometry())) << start << " " << i;
            const auto *edit = boxes[i]->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            const QMargins m = edit->textMargins();
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + m.left() + m.right(),
                      edit->contentsRect().width())
                << start << " " << i << ": " << edit->text().toStdString();
            if (i > 0) {
                EXPECT_FALSE(boxes[i - 1]->geometry().intersects(boxes[i]->geometry())) << i;
            }
        }
        delete picker.data();
    }
}

struct DurationCase {
    qint64 seconds;
    int amount; // expected number field; the field starts at 7
    const char *unit;
};

void PrintTo(const DurationCase &c, std::ostream *os) {
    *os << c.seconds;
}

class TimeFromSeconds : public ::testing::TestWithParam<DurationCase> {};

TEST_P(TimeFromSeconds, PicksTheLargestExactUnit) {
    const DurationCase &c = GetParam();
    QSpinBox number;
    number.setRange(0, 999);
    number.setValue(7);
    QComboBox unit;
    fillUnitCombo(&unit);
    setTimeFromSeconds(c.seconds, &number, &unit);
    EXPECT_EQ(number.value(), c.amount) << c.seconds;
    EXPECT_EQ(unit.currentText(), QString::fromUtf8(c.unit)) << c.seconds;
    EXPECT_EQ(c.seconds == 0 ? 0 : secondsFromFields(number.value(), &unit), c.seconds);

    QLineEdit text(QStringLiteral("7"));
    setTimeFromSeconds(c.seconds, &text, &unit);
    EXPECT_EQ(text.text(), QString::number(c.amount));
}

const DurationCase kDurations[] = {
    {7200, 2, "小时"}, {5400, 90, "分钟"}, {86401, 86401, "秒钟"},
    {172800, 2, "天"}, {0, 7, "秒钟"},     {59, 59, "秒钟"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimeFromSeconds, ::testing::ValuesIn(kDurations));

} // namespace
