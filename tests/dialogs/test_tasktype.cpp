#include "core/catalogue.h"
#include "core/database.h"
#include "core/settings.h"
#include "dialogs/tasktype.h"
#include "support/qstringprint.h"
#include "support/temphome.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using KindOverviewTest = HomeTest;

// The sizes of the pictures in the description view, in order.
QList<QSize> pictureSizes(const QTextEdit *notes) {
    QList<QSize> sizes;
    QTextCursor c(notes->document());
    const QString text = notes->toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QChar::ObjectReplacementCharacter)
            continue;
        c.setPosition(i + 1);
        const QTextImageFormat f = c.charFormat().toImageFormat();
        sizes << QSize(qRound(f.width()), qRound(f.height()));
    }
    return sizes;
}

TEST_F(KindOverviewTest, BothViewsRunFromTheBeepToTheFlowChoice) {
    showTaskType w(nullptr);
    ASSERT_EQ(w.view(), 0);
    EXPECT_EQ(w.frame()->title(), "任务类型图例");
    ASSERT_EQ(w.nameLabels().size(), INT_TASK_TYPE_COUNT);
    EXPECT_EQ(w.nameLabels().first()->text(), kindShortName(kinds::Beep));
    // The kind ranked last: the flow choice among the documented kinds.
    const int last = kindsInDisplayOrder().back();
    EXPECT_EQ(w.nameLabels().last()->text(), kindShortName(last));

    w.viewButton(1)->click();
    ASSERT_NE(w.notes(), nullptr);
    EXPECT_EQ(w.frame()->title(), "任务类型说明");
    const QStringList entries =
        w.notes()->toPlainText().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), INT_TASK_TYPE_COUNT);
    EXPECT_TRUE(entries.first().startsWith(QStringLiteral(" \uFFFC  蜂鸣声")));
    EXPECT_TRUE(entries.last().startsWith(QStringLiteral(" \uFFFC  ") + kindShortName(last)));
    EXPECT_TRUE(entries.last().endsWith(kindNote(last)));
    EXPECT_TRUE(w.notes()->isReadOnly());
}

TEST_F(KindOverviewTest, NotesStartInOneColumnAfterTheNames) {
    const struct {
        int kind;
        int blanks;
    } cases[] = {{kinds::Mute, 16}, {kinds::TimedProgram, 7}, {kinds::Beep, 14}};
    updateDbSetup(setup::HelpMode, 1);
    showTaskType w(nullptr);
    ASSERT_NE(w.notes(), nullptr);
    const QString text = w.notes()->toPlainText();
    for (const auto &c : cases) {
        const QString entry = QStringLiteral("  ") + kindShortName(c.kind) +
                              QString(c.blanks, ' ') + kindNote(c.kind) + QStringLiteral("\n");
        EXPECT_TRUE(text.contains(entry)) << kindShortName(c.kind).toStdString();
    }
    // The name is blue, the note green.
    QTextCursor c = w.notes()->document()->find(QStringLiteral("静音"));
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::blue));
    c = w.notes()->document()->find(kindNote(kinds::Mute));
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::darkGreen));
}

TEST_F(KindOverviewTest, TheLargeSizeDrawsFortyEightPixelsAndIsRememberedWithTheView) {
    {
        showTaskType w(nullptr);
        EXPECT_TRUE(w.sizeButton(32)->isChecked());
        w.sizeButton(48)->click();
        for (const QLabel *icon : w.iconLabels())
            EXPECT_EQ(icon->pixmap().size(), QSize(48, 48));
        w.viewButton(1)->click();
        EXPECT_EQ(pictureSizes(w.notes()), QList<QSize>(INT_TASK_TYPE_COUNT, QSize(48, 48)));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.close();
    }
    EXPECT_EQ(getDatabSetup(setup::HelpMode), "1");
    EXPECT_EQ(getDatabSetup(setup::HelpSize), "48");
    showTaskType again(nullptr);
    EXPECT_EQ(again.view(), 1);
    EXPECT_TRUE(again.viewButton(1)->isChecked());
    EXPECT_TRUE(again.sizeButton(48)->isChecked());
    ASSERT_NE(again.notes(), nullptr);
    EXPECT_EQ(pictureSizes(again.notes()).value(0), QSize(48, 48));
}

// Opened at the large size over a main window in the screen's corner, and grown to it while
// open, the overview stands wholly on the screen.
TEST_F(KindOverviewTest, AtTheLargeSizeItOpensAndStaysWhollyOnTheScreen) {
    QWidget mainWindow;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    mainWindow.setGeometry(area.right() - 300, area.bottom() - 200, 300, 200);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    const auto onScreen = [&area](const QWidget &w) {
        const QRect frame = w.frameGeometry();
        return (frame.width() > area.width() ||
                (frame.left() >= area.left() && frame.right() <= area.right())) &&
               (frame.height() > area.height() ||
                (frame.top() >= area.top() && frame.bottom() <= area.bottom())) &&
               frame.left() >= area.left() && frame.top() >= area.top();
    };
    updateDbSetup(setup::HelpSize, 48);
    {
        showTaskType w(&mainWindow);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(onScreen(w)) << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                                 << w.width() << "x" << w.height();
        w.close();
    }
    updateDbSetup(setup::HelpSize, 20);
    showTaskType w(&mainWindow);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.sizeButton(48)->click();
    EXPECT_TRUE(onScreen(w)) << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                             << w.width() << "x" << w.height();
}

TEST_F(KindOverviewTest, TheSmallSizeShowsTwentyPixelIcons) {
    showTaskType w(nullptr);
    w.sizeButton(20)->click();
    ASSERT_EQ(w.iconLabels().size(), INT_TASK_TYPE_COUNT);
    EXPECT_EQ(w.iconLabels().first()->pixmap().size(), QSize(20, 20));
}

} // namespace
