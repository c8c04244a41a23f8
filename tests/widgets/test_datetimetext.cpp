#include "widgets/datetext.h"
#include "widgets/datetimetext.h"
#include "widgets/edittimer.h"

#include "fakes/manualclock.h"
#include "fakes/manualdeferrer.h"
#include "widgettestsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DatetimeTextTest : public ::testing::Test {
protected:
    DatetimeTextTest() : clock(localEpoch(2024, 3, 6, 10, 20, 30)) {
        window.resize(400, 100);
        window.move(50, 50);
    }
    DatetimeText *entry(int offset = 0) {
        auto *e = new DatetimeText(&window, 21, QStringLiteral("开始时间"), offset, clock);
        e->move(10, 10);
        e->pack();
        window.show();
        return e;
    }
    static void selectPartAt(DatetimeText *e, int position) {
        e->setFocus();
        e->setCursorPosition(position);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3),
                            e->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // Deliver a release without a press so the cursor stays where the test put it.
        QApplication::sendEvent(e, &release);
    }
    static QColor textColor(const QWidget *w) { return w->palette().color(QPalette::Text); }

    ManualClock clock;
    QWidget window;
};

TEST_F(DatetimeTextTest, EmptyEntryCompletesFromNowPlusOffsetWithTheYearSelected) {
    DatetimeText *e = entry(3600);
    selectPartAt(e, 0);
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-06 11:20:30"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("2024"));
    EXPECT_EQ(e->currentPart(), 1);
    EXPECT_EQ(e->partMinimum(), 1970);
    EXPECT_EQ(e->partMaximum(), 2044);
}

TEST_F(DatetimeTextTest, PartialTextCompletesOnFocusLossAndIsValid) {
    DatetimeText *e = entry();
    auto leave = [e] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    };
    e->setText(QStringLiteral("2024-8-5 9"));
    EXPECT_EQ(textColor(e), QColor(QStringLiteral("red")));
    leave();
    EXPECT_EQ(e->getText(), QStringLiteral("2024-8-5 9:20:30"));
    EXPECT_EQ(textColor(e), QColor(QStringLiteral("#000000")));

    e->setText(QStringLiteral("2024--5 :"));
    leave();
    // Empty pieces: month from now, hour from now, minutes "00", seconds appended.
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-5 10:00:30"));
}

struct StepCase {
    const char *name;
    QString text;
    int position; // cursor for the part
    int key;
    QString result;
};

void PrintTo(const StepCase &c, std::ostream *os) {
    *os << c.name;
}

class DatetimeTextSteps : public DatetimeTextTest,
                          public ::testing::WithParamInterface<StepCase> {};

TEST_P(DatetimeTextSteps, StepWithinTheLimits) {
    const StepCase &c = GetParam();
    DatetimeText *e = entry();
    e->setText(c.text);
    selectPartAt(e, c.position);
    QTest::keyClick(e, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(e->getText(), c.result) << c.name;
}

const StepCase kSteps[] = {
    {"month 12 up stays", QStringLiteral("2024-12-05 10:00:00"), 6, Qt::Key_Up,
     QStringLiteral("2024-12-05 10:00:00")},
    {"year beyond the limit comes down to it", QStringLiteral("2099-01-01 10:00:00"), 1, Qt::Key_Up,
     QStringLiteral("2044-01-01 10:00:00")},
    {"year at the minimum stays", QStringLiteral("1970-01-01 10:00:00"), 1, Qt::Key_Down,
     QStringLiteral("1970-01-01 10:00:00")},
    {"minute 59 up stays, no carry", QStringLiteral("2024-01-01 10:59:00"), 15, Qt::Key_Up,
     QStringLiteral("2024-01-01 10:59:00")},
    {"hour written back padded", QStringLiteral("2024-1-5 9:00:00"), 9, Qt::Key_Up,
     QStringLiteral("2024-1-5 10:00:00")},
    {"day down padded", QStringLiteral("2024-1-5 9:00:00"), 7, Qt::Key_Down,
     QStringLiteral("2024-1-04 9:00:00")},
    {"day 31 in any month", QStringLiteral("2024-02-30 10:00:00"), 9, Qt::Key_Up,
     QStringLiteral("2024-02-31 10:00:00")},
};

INSTANTIATE_TEST_SUITE_P(Cases, DatetimeTextSteps, ::testing::ValuesIn(kSteps));

TEST_F(DatetimeTextTest, ArrowButtonsStepTheSelectedPart) {
    DatetimeText *e = entry();
    e->setText(QStringLiteral("2024-03-06 10:20:30"));
    selectPartAt(e, 12);
    QTest::mouseClick(e->upButton(), Qt::LeftButton);
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-06 11:20:30"));
    QTest::mouseClick(e->downButton(), Qt::LeftButton);
    QTest::mouseClick(e->downButton(), Qt::LeftButton);
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-06 09:20:30"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("09"));
    const QRect up = e->upButton()->geometry();
    EXPECT_EQ(up.x(), e->width() - 16 - 3);
    EXPECT_EQ(up.width(), 16);
    EXPECT_EQ(up.height(), (e->height() - 2) / 2);
    EXPECT_EQ(e->downButton()->y(), (e->height() - 2) / 2);
}

struct ValidCase {
    QString text;
    bool valid;
    double stamp; // -2: do not check
};

void PrintTo(const ValidCase &c, std::ostream *os) {
    *os << c.text.toStdString();
}

class DatetimeTextValidity : public DatetimeTextTest,
                             public ::testing::WithParamInterface<ValidCase> {};

TEST_P(DatetimeTextValidity, RedWhileInvalid) {
    const ValidCase &c = GetParam();
    EXPECT_EQ(DatetimeText::isValidText(c.text), c.valid) << qPrintable(c.text);
    if (c.stamp != -2) {
        EXPECT_EQ(DatetimeText::getDatetimeStamps(c.text), c.stamp) << qPrintable(c.text);
    }
    DatetimeText *e = entry();
    e->setText(c.text);
    selectPartAt(e, 0);
    EXPECT_EQ(textColor(e), QColor(c.valid ? QStringLiteral("#000000") : QStringLiteral("red")));
}

const ValidCase kValidity[] = {
    {QStringLiteral("2024-02-30 10:00:00"), false, -1},
    {QStringLiteral("2024-02-29 10:00:00"), true, localEpoch(2024, 2, 29, 10, 0, 0)},
    {QStringLiteral("2023-02-29 10:00:00"), false, -1},
    {QStringLiteral("2024-1-2 3:4:5"), true, localEpoch(2024, 1, 2, 3, 4, 5)},
    {QStringLiteral("2024-13-01 00:00:00"), false, -1},
    {QStringLiteral("2024-01-01 24:00:00"), false, -1},
    {QStringLiteral("2024-01-01 23:59:61"), true, localEpoch(2024, 1, 1, 23, 59, 59) + 2},
    {QStringLiteral("24-01-01 10:00:00"), false, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, DatetimeTextValidity, ::testing::ValuesIn(kValidity));

TEST(DatetimeTextStamps, EmptyIsZero) {
    EXPECT_EQ(DatetimeText::getDatetimeStamps(QString()), 0);
}

TEST_F(DatetimeTextTest, LeftAndRightMoveBetweenPartsAndStopAtTheEnds) {
    DatetimeText *e = entry();
    e->setText(QStringLiteral("2024-03-06 10:20:30"));
    selectPartAt(e, 18);
    EXPECT_EQ(e->selectedText(), QStringLiteral("30"));
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(e->selectedText(), QStringLiteral("30"));
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(e->selectedText(), QStringLiteral("20"));
    EXPECT_EQ(e->currentPart(), 5);
    selectPartAt(e, 0);
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(e->selectedText(), QStringLiteral("2024"));
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(e->selectedText(), QStringLiteral("03"));
    EXPECT_EQ(e->partMaximum(), 12);
}

TEST_F(DatetimeTextTest, ForeignCharactersVanishAndLongTextIsCut) {
    DatetimeText *e = entry();
    e->setText(QStringLiteral("2024-03-06 10:20:30"));
    e->setFocus();
    e->setCursorPosition(19);
    QTest::keyClicks(e, QStringLiteral("ab"));
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-06 10:20:30"));
    QTest::keyClicks(e, QStringLiteral("1234567890"));
    EXPECT_EQ(e->getText(), QStringLiteral("2024-03-06 10:20:30123456"));
}

// Typing over the whole selection replaces the text; what was typed is completed only when
// typing pauses or on Enter, so that a cleared field can be typed again.
TEST_F(DatetimeTextTest, TypingOverTheSelectionReplacesAndCompletesOnPauseOrEnter) {
    ManualDeferrer time;
    DatetimeText *e = entry();
    e->setText(QStringLiteral("2024-03-06 10:20:30"));
    e->setFocus();
    const auto typeOver = [e](const QString &typed) {
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, typed);
    };

    typeOver(QStringLiteral("2026-12-24 08:15:57"));
    EXPECT_EQ(e->getText(), QStringLiteral("2026-12-24 08:15:57"));
    time.advance(DatetimeText::INT_TYPING_PAUSE_MS);
    EXPECT_EQ(e->getText(), QStringLiteral("2026-12-24 08:15:57"));
    EXPECT_EQ(textColor(e), QColor(QStringLiteral("#000000")));

    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->getText(), QString());
    time.advance(DatetimeText::INT_TYPING_PAUSE_MS - 1);
    EXPECT_EQ(e->getText(), QString());
    QTest::keyClicks(e, QStringLiteral("2025-1"));
    time.advance(DatetimeText::INT_TYPING_PAUSE_MS - 1);
    EXPECT_EQ(e->getText(), QStringLiteral("2025-1"));
    time.advance(1);
    EXPECT_EQ(e->getText(), QStringLiteral("2025-1-06 10:20:30"));

    typeOver(QStringLiteral("2027"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->getText(), QStringLiteral("2027-03-06 10:20:30"));
    EXPECT_EQ(e->cursorPosition(), 4);
}

TEST_F(DatetimeTextTest, DoubleClickOpensTheEditorBelowAndTakesItsText) {
    DatetimeText *e = entry();
    e->setText(QStringLiteral("2024-03-06 10:20:30"));
    QPoint popupPos;
    QString title;
    QTimer::singleShot(0, [&] {
        auto *popup = dynamic_cast<EditTimer *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popupPos = popup->pos();
        title = popup->findChild<QLabel *>(QStringLiteral("title"))->text();
        popup->dateEntry()->setText(QStringLiteral("2025.1.2"));
        popup->okButton()->click();
    });
    QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint anchor = e->mapToGlobal(QPoint(e->width() / 2, e->height()));
    EXPECT_EQ(popupPos, QPoint(anchor.x() - 94, anchor.y()));
    EXPECT_EQ(title, QStringLiteral("开始时间"));
    EXPECT_EQ(e->getText(), QStringLiteral("2025-01-02 10:20:30"));

    QTimer::singleShot(0, [] {
        auto *popup = dynamic_cast<EditTimer *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popup->dateEntry()->setText(QStringLiteral("2030-01-01"));
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(e->getText(), QStringLiteral("2025-01-02 10:20:30"));
}

TEST_F(DatetimeTextTest, DisabledEntryStillTakesText) {
    DatetimeText *e = entry();
    e->setState(false);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(e->upButton()->isEnabled());
    EXPECT_FALSE(e->downButton()->isEnabled());
    e->setText(QStringLiteral("2024-01-01 00:00:00"));
    EXPECT_EQ(e->getText(), QStringLiteral("2024-01-01 00:00:00"));
    e->setState(true);
    EXPECT_TRUE(e->upButton()->isEnabled());
}

} // namespace
