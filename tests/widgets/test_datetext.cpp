#include "widgets/calendar.h"
#include "widgets/datetext.h"
#include "widgets/edittimer.h"

#include "fakes/manualclock.h"
#include "fakes/manualdeferrer.h"
#include "widgettestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const double kNow = localEpoch(2024, 3, 6, 10, 20, 30);

void clickPart(PartedText *e, int position) {
    e->setCursorPosition(position);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(e, &release);
}

QColor textColor(const QWidget *w) {
    return w->palette().color(QPalette::Text);
}

TEST(DateText, StartsOnTodayAndNowInTheirBoxes) {
    ManualClock clock(kNow);
    QWidget owner;
    DateText date(&owner, 5, 50, 95, 21, clock);
    TimeText time(&owner, 105, 50, 75, 21, clock);
    EXPECT_EQ(date.text(), QStringLiteral("2024-03-06"));
    EXPECT_EQ(time.text(), QStringLiteral("10:20:30"));
    EXPECT_EQ(date.geometry(), QRect(5, 50, 95, 21));
    EXPECT_EQ(date.upButton()->geometry(), QRect(95 - 16 - 1, 0, 16, 10));
    EXPECT_EQ(date.downButton()->geometry(), QRect(95 - 16 - 1, 10, 16, 10));
    EXPECT_EQ(date.partMaximum(), 2035); // before any selection
    EXPECT_EQ(time.partMaximum(), 23);
}

struct NormaliseCase {
    bool date;
    QString text;
    QString result;
};

void PrintTo(const NormaliseCase &c, std::ostream *os) {
    *os << c.text.toStdString();
}

class PartedNormalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(PartedNormalise, RewritesFromThePartNumbers) {
    const NormaliseCase &c = GetParam();
    ManualClock clock(kNow);
    DateText date(nullptr, 0, 0, 100, 22, clock);
    TimeText time(nullptr, 0, 0, 80, 22, clock);
    if (c.date) {
        date.setText(c.text);
        EXPECT_EQ(date.getStrDate(), c.result) << qPrintable(c.text);
        EXPECT_EQ(date.text(), c.result);
    } else {
        time.setText(c.text);
        EXPECT_EQ(time.getStrTime(), c.result) << qPrintable(c.text);
    }
}

const NormaliseCase kNormalise[] = {
    {true, QStringLiteral("24.8.5"), QStringLiteral("2024-08-05")},
    {true, QStringLiteral("69-1-1"), QStringLiteral("1969-01-01")},
    {true, QStringLiteral("99-1-1"), QStringLiteral("0099-01-01")},
    {true, QStringLiteral("2024:3:6"), QStringLiteral("2024-03-06")},
    {true, QStringLiteral("2024—3—6"), QStringLiteral("2024-03-06")},
    {true, QStringLiteral("2024\\3 6"), QStringLiteral("2024-03-06")},
    {true, QStringLiteral("x-1-1"), QStringLiteral("2024-01-01")},
    {true, QStringLiteral("2025-5"), QStringLiteral("2025-05-06")},
    {false, QStringLiteral("9.5.3"), QStringLiteral("09:05:03")},
    {false, QStringLiteral("9：5：3"), QStringLiteral("09:05:03")},
    {false, QStringLiteral("23/59/1"), QStringLiteral("23:59:01")},
    {false, QStringLiteral("7"), QStringLiteral("07:20:30")},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartedNormalise, ::testing::ValuesIn(kNormalise));

struct PartStepCase {
    bool date;
    QString text;
    int position;
    int key;
    QString result;
};

void PrintTo(const PartStepCase &c, std::ostream *os) {
    *os << c.text.toStdString() << " key " << c.key;
}

class PartedSteps : public ::testing::TestWithParam<PartStepCase> {};

TEST_P(PartedSteps, StepStopOrWrap) {
    const PartStepCase &c = GetParam();
    ManualClock clock(kNow);
    QWidget owner;
    DateText date(&owner, 0, 0, 100, 22, clock);
    TimeText time(&owner, 0, 30, 80, 22, clock);
    PartedText *e = c.date ? static_cast<PartedText *>(&date) : &time;
    e->setText(c.text);
    clickPart(e, c.position);
    QTest::keyClick(e, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(e->text(), c.result) << qPrintable(c.text);
}

const PartStepCase kPartSteps[] = {
    {true, QStringLiteral("2024-12-05"), 6, Qt::Key_Up, QStringLiteral("2024-12-05")},
    {true, QStringLiteral("2024-02-28"), 9, Qt::Key_Up, QStringLiteral("2024-02-29")},
    {true, QStringLiteral("2024-02-29"), 9, Qt::Key_Up, QStringLiteral("2024-02-29")},
    {true, QStringLiteral("2023-02-28"), 9, Qt::Key_Up, QStringLiteral("2023-02-28")},
    {true, QStringLiteral("1900-02-28"), 9, Qt::Key_Up, QStringLiteral("1900-02-28")},
    {true, QStringLiteral("2024-04-30"), 9, Qt::Key_Up, QStringLiteral("2024-04-30")},
    {true, QStringLiteral("2099-1-1"), 2, Qt::Key_Up, QStringLiteral("2044-01-01")},
    {true, QStringLiteral("1970-01-01"), 4, Qt::Key_Down, QStringLiteral("1970-01-01")},
    {false, QStringLiteral("10:59:00"), 4, Qt::Key_Up, QStringLiteral("10:00:00")},
    {false, QStringLiteral("00:00:00"), 0, Qt::Key_Down, QStringLiteral("23:00:00")},
    {false, QStringLiteral("23:10:59"), 7, Qt::Key_Up, QStringLiteral("23:10:00")},
    {false, QStringLiteral("9:5:3"), 2, Qt::Key_Up, QStringLiteral("09:06:03")},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartedSteps, ::testing::ValuesIn(kPartSteps));

TEST(DateText, ArrowKeysMoveBetweenPartsOnPress) {
    ManualClock clock(kNow);
    DateText date(nullptr, 0, 0, 100, 22, clock);
    date.setText(QStringLiteral("2024-03-06"));
    clickPart(&date, 8);
    EXPECT_EQ(date.selectedText(), QStringLiteral("06"));
    QTest::keyPress(&date, Qt::Key_Left);
    EXPECT_EQ(date.selectedText(), QStringLiteral("03"));
    QTest::keyPress(&date, Qt::Key_Left);
    EXPECT_EQ(date.selectedText(), QStringLiteral("2024"));
    QTest::keyPress(&date, Qt::Key_Left);
    EXPECT_EQ(date.currentPart(), 1);
    QTest::keyPress(&date, Qt::Key_Right);
    QTest::keyPress(&date, Qt::Key_Right);
    QTest::keyPress(&date, Qt::Key_Right);
    EXPECT_EQ(date.currentPart(), 3);
    EXPECT_EQ(date.partMaximum(), 31);
    clickPart(&date, 4); // at the first separator: still the year
    EXPECT_EQ(date.currentPart(), 1);
}

TEST(DateText, InvalidTextIsRedAfterAStepOrFocusLoss) {
    ManualClock clock(kNow);
    DateText date(nullptr, 0, 0, 100, 22, clock);
    date.setText(QStringLiteral("2024-02-30"));
    EXPECT_EQ(textColor(&date), QColor(QStringLiteral("red")));
    clickPart(&date, 9);
    QTest::keyClick(&date, Qt::Key_Down);
    EXPECT_EQ(date.text(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(textColor(&date), QColor(QStringLiteral("#000000")));
    date.setText(QStringLiteral("2024-2-3x"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&date, &out);
    EXPECT_EQ(textColor(&date), QColor(QStringLiteral("red")));
}

class CalendarFromDateText : public ::testing::TestWithParam<int> {};

TEST_P(CalendarFromDateText, OpensAboveWhenLowOnTheScreen) {
    const int top = GetParam();
    ManualClock clock(kNow);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, top, 200, 60);
    DateText date(&window, 0, 0, 100, 22, clock);
    date.setText(QStringLiteral("2023-11-05"));
    window.show();
    ASSERT_EQ(date.mapToGlobal(QPoint(0, 0)).y(), top);
    QRect calendarRect;
    int shownYear = 0, shownMonth = 0;
    QTimer::singleShot(0, [&] {
        auto *cal = dynamic_cast<Calendar *>(QApplication::activeModalWidget());
        ASSERT_NE(cal, nullptr);
        calendarRect = cal->frameGeometry();
        shownYear = cal->shownYear();
        shownMonth = cal->shownMonth();
        cal->okButton()->click(); // nothing highlighted yet: returns nothing
    });
    QTest::mouseDClick(&date, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint entry = date.mapToGlobal(QPoint(0, 0));
    if (top > 250)
        EXPECT_EQ(calendarRect.bottomLeft() + QPoint(0, 1), entry);
    else
        EXPECT_EQ(calendarRect.topLeft(), entry + QPoint(0, date.height()));
    EXPECT_EQ(shownYear, 2023);
    EXPECT_EQ(shownMonth, 11);
    EXPECT_EQ(date.text(), QStringLiteral("2023-11-05"));

    QTimer::singleShot(0, [] {
        auto *cal = dynamic_cast<Calendar *>(QApplication::activeModalWidget());
        ASSERT_NE(cal, nullptr);
        const auto cell = cal->cellOf(15);
        cal->clickCell(cell->first, cell->second);
        cal->okButton()->click();
    });
    QTest::mouseDClick(&date, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(date.text(), QStringLiteral("2023-11-15"));
}

INSTANTIATE_TEST_SUITE_P(Tops, CalendarFromDateText, ::testing::Values(300, 100));

TEST(Calendar, DrawsTheMonthAndHighlightsTheStartDayLater) {
    ManualDeferrer time;
    ManualClock clock(kNow);
    Calendar cal(std::nullopt, QString(), 2024, 3, 9, clock);
    EXPECT_EQ(cal.grid()->item(0, 0)->text(), QStringLiteral("日"));
    EXPECT_EQ(cal.grid()->item(0, 6)->text(), QStringLiteral("六"));
    EXPECT_EQ(cal.grid()->item(0, 3)->background().color(), QColor(QStringLiteral("#E5E5E5")));
    // 1 March 2024 is a Friday.
    EXPECT_EQ(cal.grid()->item(1, 5)->text(), QStringLiteral("01"));
    EXPECT_EQ(cal.grid()->item(1, 4), nullptr);
    EXPECT_EQ(cal.grid()->item(6, 0)->text(), QStringLiteral("31"));
    EXPECT_EQ(cal.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(cal.monthBox()->currentText(), QStringLiteral("03"));
    EXPECT_EQ(cal.highlightedDay(), std::nullopt);
    time.advance(100);
    ASSERT_EQ(cal.highlightedDay(), 9);
    const auto cell = cal.cellOf(9);
    const QTableWidgetItem *item = cal.grid()->item(cell->first, cell->second);
    EXPECT_EQ(item->background().color(), QColor(QStringLiteral("#ff8800")));
    EXPECT_EQ(item->foreground().color(), QColor(QStringLiteral("#05640e")));

    cal.clickCell(cell->first, cell->second); // clicking the highlight clears it
    EXPECT_EQ(cal.highlightedDay(), std::nullopt);
    cal.okButton()->click();
    EXPECT_EQ(cal.selection(), std::nullopt);
}

TEST(Calendar, MonthsMoveAndTheHighlightIsDropped) {
    ManualDeferrer time;
    ManualClock clock(kNow);
    Calendar cal(std::nullopt, QString(), 2023, 12, 1, clock);
    time.advance(100);
    EXPECT_EQ(cal.highlightedDay(), 1);
    cal.clickCell(1, 6); // 1 December 2023 is a Friday, the 2nd a Saturday
    EXPECT_EQ(cal.highlightedDay(), 2);
    cal.nextMonth();
    EXPECT_EQ(cal.shownYear(), 2024);
    EXPECT_EQ(cal.shownMonth(), 1);
    EXPECT_EQ(cal.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(cal.monthBox()->currentText(), QStringLiteral("01"));
    EXPECT_EQ(cal.highlightedDay(), std::nullopt);
    cal.previousMonth();
    cal.previousMonth();
    EXPECT_EQ(cal.shownMonth(), 11);
    time.advance(100); // not the start month: nothing is highlighted
    EXPECT_EQ(cal.highlightedDay(), std::nullopt);

    cal.showMonth(0, 5);
    cal.showMonth(10000, 5);
    EXPECT_EQ(cal.shownYear(), 2023);
    cal.yearBox()->setEditText(QStringLiteral("1999"));
    QTest::keyClick(cal.yearBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cal.shownYear(), 1999);
    cal.yearBox()->setEditText(QString());
    QTest::keyClick(cal.yearBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cal.shownYear(), 1999);

    const auto cell = cal.cellOf(20);
    cal.clickCell(cell->first, cell->second);
    cal.okButton()->click();
    EXPECT_EQ(cal.selection(), QStringLiteral("1999-11-20"));
}

TEST(Calendar, YearOutsideTheListSelectsItsFirstEntry) {
    ManualClock clock(kNow);
    Calendar cal(std::nullopt, QString(), 2050, 6, 1, clock);
    EXPECT_EQ(cal.yearBox()->currentIndex(), 0);
    EXPECT_EQ(cal.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(cal.yearBox()->itemText(cal.yearBox()->count() - 1), QStringLiteral("1970"));
}

struct PlaceCase {
    const char *code;
    QPoint corner(const QRect &r) const {
        const QString c = QString::fromLatin1(code);
        if (c == QLatin1String("ur"))
            return r.bottomLeft() + QPoint(0, 1);
        if (c == QLatin1String("lr"))
            return r.topLeft();
        if (c == QLatin1String("ul"))
            return r.bottomRight() + QPoint(1, 1);
        return r.topRight() + QPoint(1, 0);
    }
};

void PrintTo(const PlaceCase &c, std::ostream *os) {
    *os << c.code;
}

class CalendarPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CalendarPlacement, PutsTheNamedCornerAtThePoint) {
    ManualClock clock(kNow);
    const QPoint point(400, 300);
    Calendar cal(point, QString::fromLatin1(GetParam().code), 0, 0, 0, clock);
    EXPECT_EQ(GetParam().corner(cal.frameGeometry()), point) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Codes, CalendarPlacement,
                         ::testing::Values(PlaceCase{"ur"}, PlaceCase{"lr"}, PlaceCase{"ul"},
                                           PlaceCase{"ll"}));

TEST(EditTimer, SplitsItsTextAndReturnsItNormalised) {
    ManualClock clock(kNow);
    EditTimer popup(nullptr, 300, 200, QStringLiteral("2024-8-5   9:5:3"), QString(), clock);
    EXPECT_EQ(popup.geometry(), QRect(206, 200, 188, 164));
    EXPECT_EQ(popup.findChild<QLabel *>(QStringLiteral("title"))->text(),
              QStringLiteral("日期时间编辑窗口"));
    EXPECT_EQ(popup.dateEntry()->text(), QStringLiteral("2024-8-5"));
    EXPECT_EQ(popup.timeEntry()->text(), QStringLiteral("9:5:3"));
    EXPECT_EQ(popup.dateEntry()->geometry(), QRect(5, 50, 95, 21));
    EXPECT_EQ(popup.timeEntry()->geometry(), QRect(105, 50, 75, 21));
    EXPECT_EQ(popup.unitBox()->currentText(), QStringLiteral("分钟"));
    QTest::keyClick(&popup, Qt::Key_Enter);
    EXPECT_EQ(popup.getText(), QStringLiteral("2024-08-05 09:05:03"));
}

TEST(EditTimer, AdjustSetsNowPlusTheDelay) {
    ManualClock clock(kNow);
    EditTimer popup(nullptr, 300, 200, QString(), QStringLiteral("定时"), clock);
    EXPECT_EQ(popup.findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("定时"));
    EXPECT_EQ(popup.dateEntry()->text(), QStringLiteral("2024-03-06"));
    EXPECT_EQ(popup.timeEntry()->text(), QStringLiteral("10:20:30"));
    popup.amountBox()->setValue(2);
    popup.unitBox()->setCurrentIndex(1); // "小时"
    clock.shiftWall(5);                  // "now" is read when the button is pressed
    popup.adjustButton()->click();
    popup.okButton()->click();
    EXPECT_EQ(popup.getText(), QStringLiteral("2024-03-06 12:20:35"));
    EXPECT_EQ(popup.result(), QDialog::Accepted);
}

TEST(EditTimer, EscapeAndCancelReturnNothing) {
    ManualClock clock(kNow);
    EditTimer a(nullptr, 0, 0, QStringLiteral("2024-01-01 00:00:00"), QString(), clock);
    QTest::keyClick(&a, Qt::Key_Escape);
    EXPECT_EQ(a.getText(), std::nullopt);
    EditTimer b(nullptr, 0, 0, QStringLiteral("2024-01-01 00:00:00"), QString(), clock);
    b.cancelButton()->click();
    EXPECT_EQ(b.getText(), std::nullopt);
    EXPECT_EQ(b.amountBox()->minimum(), 1);
    EXPECT_EQ(b.amountBox()->maximum(), 999);
}

} // namespace
