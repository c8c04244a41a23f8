#include "app/hiding.h"
#include "app/mainwindow.h"
#include "widgets/questionbox.h"
#include "app/trayicon.h"
#include "core/database.h"
#include "core/settings.h"
#include "fakes/fakehotkey.h"
#include "support/temphome.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using questionbox::Answer;

const QString CHOICES = QStringLiteral(
    "\n【是】永久关闭提示，继续隐藏；\n【否】继续隐藏窗口；\n【取消】放弃本次操作。");

// A window with the hiding of the main window, a fake hook and scripted questions.
class HidingTest : public HomeTest {
protected:
    HidingTest() {
        window.show();
        hiding = std::make_unique<WindowHiding>(
            &window, &hook,
            WindowHiding::Hooks{[this](const QString &text, bool blink) {
                                    reports.append(text);
                                    blinks.append(blink);
                                },
                                [this] {
                                    ++shows;
                                    window.show();
                                },
                                [this] { ++closes; }});
    }

    void registerDefault() { ASSERT_TRUE(hiding->registerHotkey(setup::DEFAULT_HOTKEY)); }
    // A press on the hook's thread, then the GUI thread does its part.
    void pressHotkey() {
        ASSERT_TRUE(hook.press());
        QCoreApplication::processEvents();
    }
    bool inTray() const { return hiding->taskIcon() && hiding->taskIcon()->isVisible(); }

    ScopedTrayAvailability tray{true};
    questionbox::Script answers;
    FakeHotkey hook;
    QWidget window;
    std::unique_ptr<WindowHiding> hiding;
    QStringList reports;
    QList<bool> blinks;
    int shows = 0;
    int closes = 0;
};

TEST_F(HidingTest, YesToHidingCompletelySwitchesTheQuestionOffForGood) {
    registerDefault();
    answers.answer(Answer::Yes);
    EXPECT_TRUE(hiding->hideMainWindow(false));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(hiding->isHideWindow());
    EXPECT_FALSE(hiding->taskIcon());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].buttons, questionbox::Buttons::YesNoCancel);
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("完全隐藏窗口"));
    EXPECT_EQ(
        answers.asked()[0].text,
        QStringLiteral("主窗口将会被隐藏，需要 Ctrl + Alt +   D 热键恢复！是否要永久关闭本提示？") +
            CHOICES);
    EXPECT_EQ(getDatabSetup(setup::TipHide2), QStringLiteral("0"));

    hiding->showMainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(hiding->hideMainWindow(false));
    EXPECT_EQ(answers.asked().size(), 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HidingTest, EachAnswerToEachQuestion) {
    registerDefault();
    struct Case {
        bool tray;
        Answer answer;
        bool hidden;
        const char *stored; // the question's setting afterwards ("" = never written)
    };
    const Case cases[] = {
        {true, Answer::Yes, true, "0"},    {true, Answer::No, true, ""},
        {true, Answer::Cancel, false, ""}, {false, Answer::Yes, true, "0"},
        {false, Answer::No, true, ""},     {false, Answer::Cancel, false, ""},
    };
    for (const Case &c : cases) {
        const QString &key = c.tray ? setup::TipHide1 : setup::TipHide2;
        ASSERT_TRUE(setDatabFromSQL("DELETE FROM setup WHERE name=?", {key}));
        const qsizetype before = answers.asked().size();
        answers.answer(c.answer);
        EXPECT_EQ(hiding->hideMainWindow(c.tray), c.hidden);
        ASSERT_EQ(answers.asked().size(), before + 1);
        EXPECT_EQ(answers.asked().last().title,
                  c.tray ? QStringLiteral("隐藏到托盘图标") : QStringLiteral("完全隐藏窗口"));
        EXPECT_EQ(window.isVisible(), !c.hidden);
        EXPECT_EQ(inTray(), c.hidden && c.tray);
        EXPECT_EQ(getDatabSetup(key), QString(c.stored));
        if (c.hidden)
            hiding->showMainWindow();
    }
    EXPECT_EQ(answers.asked().first().text,
              QStringLiteral(
                  "主窗口将会被隐藏到托盘图标，点击托盘图标可恢复窗口！是否要永久关闭本提示？") +
                  CHOICES);
}

TEST_F(HidingTest, WithTheTrayQuestionOffTheWindowGoesToTheTrayAtOnce) {
    updateDbSetup(setup::TipHide1, 0);
    EXPECT_TRUE(hiding->hideMainWindow(true));
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(inTray());

    TaskIcon *icon = hiding->taskIcon();
    EXPECT_EQ(icon->trayIcon()->toolTip(), QStringLiteral("《Vellorin...》"));
    EXPECT_FALSE(icon->trayIcon()->icon().isNull());
    const QList<QAction *> items = icon->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("显示主窗口"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("退出程度"));
    EXPECT_EQ(icon->menu()->defaultAction(), items[0]);
}

TEST_F(HidingTest, TheIconsClickAndShowEntryBringTheWindowBackAndTakeTheIconAway) {
    updateDbSetup(setup::TipHide1, 0);
    for (int way = 0; way < 2; ++way) {
        ASSERT_TRUE(hiding->hideMainWindow(true));
        QPointer<TaskIcon> icon = hiding->taskIcon();
        if (way == 0)
            emit icon->trayIcon()->activated(QSystemTrayIcon::Trigger);
        else
            icon->showAction()->trigger();
        EXPECT_TRUE(window.isVisible()) << way;
        EXPECT_FALSE(hiding->isHideWindow());
        EXPECT_FALSE(hiding->taskIcon());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(icon.isNull()) << way;
    }
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(closes, 0);
}

TEST_F(HidingTest, ExitInTheTrayMenuRemovesTheIconAndClosesTheWindow) {
    hiding->hideMainWindow(true, true);
    ASSERT_TRUE(inTray());
    hiding->taskIcon()->exitAction()->trigger();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(hiding->taskIcon());
    EXPECT_EQ(shows, 0);
}

TEST_F(HidingTest, HidingAtStartAsksNothing) {
    EXPECT_TRUE(hiding->hideMainWindow(true, true));
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_TRUE(inTray());
    EXPECT_EQ(getDatabSetup(setup::TipHide1), QString());
}

TEST_F(HidingTest, WithoutANotificationAreaHidingToTheTrayIsRefused) {
    ScopedTrayAvailability none(false);
    EXPECT_FALSE(hiding->hideMainWindow(true));
    EXPECT_FALSE(hiding->hideMainWindow(true, true));
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(hiding->taskIcon());
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], QStringLiteral("当前桌面没有@1系统托盘@1，无法隐藏到托盘图标！"));
    EXPECT_TRUE(blinks[0]);
}

TEST_F(HidingTest, AHotkeyThatCannotBeRegisteredIsReportedAndHidingCompletelyRefused) {
    hook.taken = {setup::DEFAULT_HOTKEY};
    EXPECT_FALSE(hiding->registerHotkey(setup::DEFAULT_HOTKEY));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0],
              QStringLiteral("@1全局热键注册失败@1：热键 Ctrl + Alt +   D 已被其他程序占用"));
    EXPECT_TRUE(blinks[0]);

    EXPECT_FALSE(hiding->hideMainWindow(false));
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(reports.last(),
              QStringLiteral("@1全局热键@1未能注册，无法完全隐藏主窗口（否则无法恢复）！"));

    // A free key afterwards makes it possible again.
    ASSERT_TRUE(hiding->registerHotkey(QStringLiteral("ctrl+alt+shift+F8")));
    EXPECT_EQ(hook.current, QStringLiteral("ctrl+alt+shift+F8"));
    answers.answer(Answer::No);
    EXPECT_TRUE(hiding->hideMainWindow(false));
    EXPECT_TRUE(answers.asked().last().text.contains(QStringLiteral("Ctrl + Alt + Shift +   F8")));
}

TEST_F(HidingTest, WithoutAHookHidingCompletelyIsRefused) {
    WindowHiding bare(&window, nullptr,
                      {[this](const QString &text, bool) { reports.append(text); }, [] {}, [] {}});
    EXPECT_FALSE(bare.registerHotkey(setup::DEFAULT_HOTKEY));
    EXPECT_FALSE(bare.hideMainWindow(false));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(HidingTest, ADesktopWithoutGlobalHotkeysIsToldOnceAtStartAndAskedForNone) {
    hook.desktopHasHotkeys = false;
    // As the start does: registered quietly, the failure told once at its end.
    EXPECT_FALSE(hiding->registerHotkey(setup::DEFAULT_HOTKEY, false));
    EXPECT_TRUE(reports.isEmpty());
    hiding->reportHotkeyFailure();
    EXPECT_EQ(reports, QStringList{QStringLiteral("本桌面没有@1全局热键@1功能！")});
    EXPECT_TRUE(hook.registrations.isEmpty());
    EXPECT_FALSE(hiding->hideMainWindow(false));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(HidingTest, TheHotkeyHidesCompletelyShowsAgainAndLeavesTheTrayAlone) {
    registerDefault();
    updateDbSetup(setup::TipHide2, 0);
    pressHotkey();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(hiding->isHideWindow());
    pressHotkey();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(hiding->isHideWindow());

    // Behind the tray icon the hotkey does nothing.
    hiding->hideMainWindow(true, true);
    pressHotkey();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(inTray());
    EXPECT_EQ(shows, 1);
}

TEST_F(HidingTest, TheHotkeyAsksUnlessSwitchedOff) {
    registerDefault();
    answers.answer(Answer::Cancel);
    pressHotkey();
    EXPECT_EQ(answers.asked().size(), 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(HidingTest, ClosingTakesTheIconAwayAndLetsTheHotkeyGo) {
    registerDefault();
    hiding->hideMainWindow(true, true);
    hiding->windowClosing();
    EXPECT_FALSE(hiding->taskIcon());
    EXPECT_TRUE(hook.current.isEmpty());
    EXPECT_EQ(hook.unregistrations, 1);
    EXPECT_FALSE(hook.press());
    // Nothing hides or shows a window that is going.
    EXPECT_FALSE(hiding->hideMainWindow(true, true));
    hiding->showMainWindow();
    EXPECT_EQ(shows, 0);
}

} // namespace
