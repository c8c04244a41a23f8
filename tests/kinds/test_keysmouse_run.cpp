// Key press and mouse tasks as stored rows, run by the scheduler and the dispatcher on a
// manual clock: what each side is handed, and the run and error log rows of bad values.

#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakehost.h"
#include "fakes/fakeinput.h"
#include "fakes/manualclock.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/wininput.h"
#include "support/temphome.h"
#include "support/xvfbdisplay.h"

#ifdef Q_OS_LINUX
#include "inputwindowclient.h"
#include "platform/linux/xtestinput.h"
#include "xinputprobe.h"
#endif

#include <QFile>

#include <chrono>
#include <memory>

namespace {

class KeysMouseRunTest : public KindRunTest {
protected:
    FakeKeyboard keyboard;
    FakeMouse mouse;

    void SetUp() override {
        mouse.shareLog(keyboard);
        use(keyboard, mouse);
    }
    void use(KeyboardControl &k, MouseControl &m) {
        services.keyboard = &k;
        services.mouse = &m;
        startRuns();
    }
};

struct StoredCase {
    int kind;
    QStringList values;
    QStringList effects; // what the platform is handed
};

TEST_F(KeysMouseRunTest, StoredValuesReachTheKeyboardAndTheMouse) {
    const StoredCase cases[] = {
        {11, {"ctrl+a ctrl+c F12 enter"}, {"pressKeys ctrl+a ctrl+c F12 enter"}},
        {11, {"  Ctrl+Alt+DELETE   esc "}, {"pressKeys ctrl+alt+delete esc"}},
        {36, {"100|200", "1", "0", "1", "1"}, {"moveCursor 1 100 200", "click 0 2"}},
        {36, {"-5|7", "2", "1", "0", "2"}, {"moveCursor 2 -5 7", "click 1 1"}},
        {36, {"10|20", "0", "2", "0", "0"}, {"moveCursor 0 10 20", "click 2 1"}},
        // Stored as ten times the editor's value; turned as far as the test turned it.
        {36, {"", "0", "3", "-30", "0"}, {"turnWheel -3"}},
        {36, {"", "0", "3", "50", "0"}, {"turnWheel 5"}},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addTask(cases[i].kind, 10.0 * (i + 1), cases[i].values);
    EXPECT_GT(scheduler->startRunTask().count, 0);
    for (const StoredCase &c : cases) {
        runFor(10);
        EXPECT_EQ(keyboard.calls(), c.effects) << c.values.join('/').toStdString();
        keyboard.clear();
    }
    EXPECT_EQ(logStatuses(), QList<int>(qsizetype(std::size(cases)), 0));
    EXPECT_EQ(errorTexts(), QStringList());
}

struct BadCase {
    int kind;
    QStringList values;
    QString error;
};

TEST_F(KeysMouseRunTest, BadValuesDoNothingAndLeaveAClearErrorRow) {
    const BadCase cases[] = {
        {11, {"ctrl+a ctrl+nosuchkey"}, "【键盘按键】任务数据有误：未知的按键名称“nosuchkey”"},
        {11, {"ctrl+ a"}, "【键盘按键】任务数据有误：按键组“ctrl+”不完整，缺少按键名称"},
        {11, {"  "}, "【键盘按键】任务数据有误：没有要按下的按键"},
        {36, {"", "0", "3", "x", "0"}, "【鼠标动作】任务数据有误：滚轮滚动单位“x”不是有效的整数"},
        {36, {"1|2", "1", "7", "0", "1"}, "【鼠标动作】鼠标按键 7 无效，应为 0 到 3"},
        {36,
         {"1|2", "1", "0", "2", "1"},
         "【鼠标动作】按键动作 2 无效，应为 0（点击）或 1（双击）"},
        {36, {"1|2", "5", "0", "0", "5"}, "【鼠标动作】移动方式 5 无效，应为 0 到 2"},
        {36, {"", "0", "3", "5000", "0"}, "【鼠标动作】滚动单位 500 超出范围（-99 到 99）"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addTask(cases[i].kind, 10.0 * (i + 1), cases[i].values);
    EXPECT_GT(scheduler->startRunTask().count, 0);
    QStringList expected;
    for (const BadCase &c : cases) {
        runFor(10);
        expected.append(c.error);
        EXPECT_EQ(errorTexts(), expected);
    }
    EXPECT_EQ(keyboard.calls(), QStringList());
    EXPECT_EQ(logStatuses(), QList<int>(qsizetype(std::size(cases)), 1));
}

// The Windows side: the utility with the exact arguments; the move is waited for, and the
// button goes through the input queue only after it.
TEST_F(KeysMouseRunTest, WindowsSideHandsTheExactArgumentsToNircmd) {
    QFile utility(home.file("nircmd.exe"));
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.close();
    FakeCommandRunner runner;
    QStringList seen;
    MouseInput input;
    input.click = [&](MouseButton b, int count) {
        seen.append(QStringLiteral("after %1 starts: click %2 %3")
                        .arg(runner.calls().size())
                        .arg(static_cast<int>(b))
                        .arg(count));
    };
    input.wheel = [&](int steps) { seen.append(QStringLiteral("wheel %1").arg(steps)); };
    WinKeyboard winKeys(runner);
    WinMouse winMouse(runner, input);
    use(winKeys, winMouse);
    addTask(11, 10, {"ctrl+a ctrl+c F12 enter"});
    addTask(36, 20, {"100|200", "1", "0", "1", "1"});
    addTask(36, 30, {"10|20", "0", "1", "0", "0"});
    addTask(36, 40, {"-5|7", "2", "3", "-30", "2"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    for (int i = 0; i < 4; ++i)
        runFor(10);
    QStringList starts;
    for (const FakeCommandRunner::Call &c : runner.calls()) {
        EXPECT_EQ(c.program, nircmdPath());
        starts.append((c.wait ? QStringLiteral("waited ") : QString()) + c.nativeArguments);
    }
    EXPECT_EQ(starts,
              QStringList({"sendkeypress ctrl+a ctrl+c F12 enter", "waited setcursor 100 200",
                           "waited setcursorwin 10 20", "waited movecursor -5 7"}));
    EXPECT_EQ(seen,
              QStringList({"after 2 starts: click 0 2", "after 3 starts: click 1 1", "wheel -3"}));
    EXPECT_EQ(logStatuses(), QList<int>(4, 0));
}

TEST_F(KeysMouseRunTest, WithoutNircmdTheRunFailsAndNoClickLandsSomewhereElse) {
    FakeCommandRunner runner;
    int clicks = 0;
    WinKeyboard winKeys(runner);
    WinMouse winMouse(runner, {[&](MouseButton, int) { ++clicks; }, [&](int) { ++clicks; }});
    use(winKeys, winMouse);
    addTask(11, 10, {"a"});
    addTask(36, 20, {"100|200", "1", "0", "0", "1"});
    addTask(36, 30, {"", "1", "0", "0", "1"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    for (int i = 0; i < 3; ++i)
        runFor(10);
    EXPECT_EQ(errorTexts(), QStringList({STR_NIRCMD_MISSING, STR_NIRCMD_MISSING}));
    EXPECT_EQ(logStatuses(), QList<int>({1, 1, 0}));
    EXPECT_EQ(clicks, 1); // only the task without a move
}

#ifdef Q_OS_LINUX
// A point off the screen, for real: refused by the X side, logged, the pointer left alone.
TEST_F(KeysMouseRunTest, APointOffTheScreenIsLoggedAndThePointerStays) {
    XvfbDisplay x;
    if (!x.ok())
        GTEST_SKIP() << x.why().toStdString();
    XTestKeyboard xKeys(x.display());
    XTestMouse xMouse(x.display());
    use(xKeys, xMouse);
    ASSERT_TRUE(xMouse.moveCursor(CursorMove::OnScreen, 5, 6).isEmpty());
    addTask(36, 10, {"5000|100", "1", "0", "0", "1"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    runFor(10);
    EXPECT_EQ(errorTexts(),
              QStringList({"【鼠标动作】光标位置（5000, 100）超出屏幕范围（800×600）"}));
    EXPECT_EQ(logStatuses(), QList<int>({1}));
    EXPECT_EQ(xprobe::pointer(x.display()), QPoint(5, 6));
}

// The keys are in before the run ends, so a sub-task chained without delay comes after them.
TEST_F(KeysMouseRunTest, ASubTaskStartsAfterTheKeysOfItsParent) {
    XvfbDisplay x;
    if (!x.ok())
        GTEST_SKIP() << x.why().toStdString();
    InputWindow window(x);
    ASSERT_TRUE(window.ok()) << window.why().toStdString();
    XTestKeyboard xKeys(x.display());
    XTestMouse xMouse(x.display());
    use(xKeys, xMouse);
    ASSERT_TRUE(xMouse.moveCursor(CursorMove::OnScreen, 200, 200).isEmpty());
    const qint64 keys = addTask(11, 10, {"a b ctrl+c"});
    addTask(36, 0, {"", "0", "0", "0", "0"}, keys);
    EXPECT_GT(scheduler->startRunTask().count, 0);
    runFor(10);
    runFor(0);
    const QStringList events = window.events();
    EXPECT_EQ(events.size(), 9) << events.join(", ").toStdString();
    EXPECT_EQ(events.value(events.size() - 1), "M 1 press");
    EXPECT_EQ(events.filter("M ").size(), 1);
    EXPECT_EQ(logStatuses(), QList<int>({0, 0}));
}
#endif

} // namespace
