#include "app/programlifetime.h"
#include "app/trayicon.h"
#include "apptest.h"
#include "fakes/fakehotkey.h"

#include <QAction>
#include <QSystemTrayIcon>

namespace {

using questionbox::Answer;

// The main window with a hook that the test presses, on a desktop with a notification area.
class TrayWindowTest : public MainWindowTest {
protected:
    ~TrayWindowTest() override { window.reset(); }

    MainWindow &openWithHook() {
        MainWindowContext context;
        context.scheduler = &scheduler;
        context.clock = &clock;
        context.host = &host;
        context.hotkey = &hook;
        window = std::make_unique<MainWindow>(context);
        window->start();
        return *window;
    }
    void pressHotkey() {
        ASSERT_TRUE(hook.press());
        QCoreApplication::processEvents();
    }
    void click(const char *button) { window->toolButton(button)->click(); }
    bool inTray() const { return window->trayIcon() && window->trayIcon()->isVisible(); }
    static qint64 runLogRows(qint64 taskId) {
        return getDatabFromSQL("SELECT COUNT(*) FROM logs WHERE task_id=?", {taskId}, DB_LOGS)
            .rows.value(0)
            .value(0)
            .toLongLong();
    }

    ScopedTrayAvailability tray{true};
    FakeHotkey hook;
};

TEST_F(TrayWindowTest, YesToHidingCompletelyIsNotAskedAgainAndTheHotkeyBringsTheWindowBack) {
    MainWindow &w = openWithHook();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(hook.current, setup::DEFAULT_HOTKEY);

    answers.answer(Answer::Yes);
    click("hide2");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.windowHidden());
    EXPECT_FALSE(w.trayIcon());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("完全隐藏窗口"));
    EXPECT_EQ(getDatabSetup(setup::TipHide2), QStringLiteral("0"));

    pressHotkey();
    EXPECT_TRUE(w.isVisible());
    click("hide2");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(answers.asked().size(), 1);
    pressHotkey();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(TrayWindowTest, WithTheTrayQuestionOffTheToolbarHidesToTheTrayAndTheIconRecalls) {
    setSetting(setup::TipHide1, 0);
    MainWindow &w = openWithHook();
    click("hide");
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(inTray());
    // The hotkey leaves a window in the tray alone.
    pressHotkey();
    EXPECT_FALSE(w.isVisible());

    emit w.trayIcon()->trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowHidden());
    EXPECT_FALSE(w.trayIcon());
}

TEST_F(TrayWindowTest, ShowIconStartsHiddenInTheTrayWithoutAQuestion) {
    setSetting(setup::ShowIcon, 1);
    MainWindow &w = openWithHook();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.windowHidden());
    EXPECT_TRUE(inTray());
    EXPECT_TRUE(answers.asked().isEmpty());

    // The first recall gives the window its first size.
    w.trayIcon()->showAction()->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.minimumSize(), w.size());
}

TEST_F(TrayWindowTest, ShowIconWithoutANotificationAreaStartsShownAndSaysWhy) {
    setSetting(setup::ShowIcon, 1);
    ScopedTrayAvailability none(false);
    MainWindow &w = openWithHook();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowHidden());
    EXPECT_EQ(status(), QStringLiteral("当前桌面没有系统托盘，无法隐藏到托盘图标！"));
}

TEST_F(TrayWindowTest, ExitInTheTrayMenuStoresThePanelAndTheArmedTimerStillRunsBeforeTheEnd) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    int quits = 0;
    ProgramLifetime lifetime(scheduler, [&quits] { ++quits; });
    MainWindow &w = openWithHook();
    QObject::connect(&w, &MainWindow::closed, &lifetime, [&lifetime] { lifetime.windowClosed(); });
    w.startRunTask(a);
    w.showTimerPanel(2);
    ASSERT_EQ(getDatabSetup(setup::ShowTimer), QString());
    setSetting(setup::TipHide1, 0);
    click("hide");
    ASSERT_TRUE(inTray());

    w.trayIcon()->exitAction()->trigger();
    EXPECT_EQ(getDatabSetup(setup::ShowTimer), QStringLiteral("0"));
    EXPECT_FALSE(w.trayIcon());
    EXPECT_TRUE(hook.current.isEmpty());
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));
    EXPECT_EQ(quits, 0);

    clock.advance(100);
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_EQ(runLogRows(a), 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(TrayWindowTest, AHotkeyThatIsTakenIsToldAfterTheStartAndHidingCompletelyRefused) {
    add({.name = "甲", .startIn = 100});
    setSetting(setup::AutoRun, 1);
    hook.taken = {setup::DEFAULT_HOTKEY};
    MainWindow &w = openWithHook();
    // The start's own report (tasks armed) does not cover it.
    EXPECT_EQ(status(), QStringLiteral("全局热键注册失败：热键 Ctrl + Alt +   D 已被其他程序占用"));
    click("hide2");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.asked().isEmpty());

    // The settings give another key: it is registered and named in the question.
    w.callSetup(8, QStringLiteral("ctrl+alt+F5"), true);
    EXPECT_EQ(hook.current, QStringLiteral("ctrl+alt+F5"));
    EXPECT_EQ(w.registeredHotkey(), QStringLiteral("ctrl+alt+F5"));
    answers.answer(Answer::No);
    click("hide2");
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(
        QStringLiteral("主窗口将会被隐藏，需要 Ctrl + Alt +   F5 热键恢复！")));
}

} // namespace
