// Process window tasks as stored rows, run by the scheduler and the dispatcher on a manual
// clock: which process each change addresses, the error and log rows of bad values, and the
// Windows side's nircmd arguments.

#include "core/catalogue.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakecommandrunner.h"
#include "fakes/fakehost.h"
#include "fakes/fakewindows.h"
#include "fakes/manualclock.h"
#include "kindrunsupport.h"
#include "kindtestsupport.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/winwindows.h"
#include "support/temphome.h"

#include <QFile>

#include <chrono>
#include <memory>

namespace {

class ProcWindowRunTest : public KindRunTest {
protected:
    FakeWindows windows;

    void SetUp() override { use(windows); }
    void use(WindowControl &w) {
        services.windows = &w;
        startRuns();
    }
};

struct StoredCase {
    int kind;
    QStringList values;
    QStringList changes;
};

TEST_F(ProcWindowRunTest, EachListedProcessGetsTheTasksChange) {
    const StoredCase cases[] = {
        {kinds::WindowState,
         {"1", "notepad.exe|calc.exe", "|", "", "0"},
         {"state 1 notepad.exe|", "state 1 calc.exe|"}},
        // By PID the names are not used, however long.
        {kinds::WindowState,
         {"5", "notepad.exe|vi", "12|34", "", "1"},
         {"state 5 |12", "state 5 |34"}},
        {kinds::WindowTransparency,
         {"200", "notepad.exe", "", "", "0"},
         {"opacity 200 notepad.exe|"}},
        {kinds::WindowTransparency, {"0", "gedit", "77", "", "1"}, {"opacity 0 |77"}},
        {kinds::WindowPlace,
         {"200|150", "notepad.exe", "", "1200|800", "0"},
         {"place 200 150 1200 800 notepad.exe|"}},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addTask(cases[i].kind, 10.0 * (i + 1), cases[i].values);
    EXPECT_GT(scheduler->startRunTask().count, 0);
    QStringList expected;
    for (const StoredCase &c : cases) {
        runFor(10);
        expected += c.changes;
        EXPECT_EQ(windows.calls(), expected) << c.values.join('/').toStdString();
    }
    EXPECT_EQ(logStatuses(), QList<int>(qsizetype(std::size(cases)), 0));
    EXPECT_EQ(errorTexts(), QStringList());
}

struct BadCase {
    int kind;
    QStringList values;
    QString error;
    QStringList changes;
};

TEST_F(ProcWindowRunTest, BadEntriesAreReportedAndTheOthersStillChange) {
    windows.setError(QString());
    const BadCase cases[] = {
        // A name of 3 characters or fewer does not address a process by name.
        {kinds::WindowState,
         {"0", "vi|notepad.exe", "|", "", "0"},
         "【进程窗口状态】未指定进程名或进程ID",
         {"state 0 notepad.exe|"}},
        {kinds::WindowState,
         {"0", "notepad.exe|calc.exe", "|9", "", "1"},
         "【进程窗口状态】未指定进程名或进程ID",
         {"state 0 |9"}},
        {kinds::WindowState,
         {"6", "notepad.exe", "", "", "0"},
         "【进程窗口状态】无效的窗口状态：6",
         {}},
        {kinds::WindowTransparency,
         {"300", "notepad.exe", "", "", "0"},
         "【进程窗口透明度】透明度应在 0 到 255 之间：300",
         {}},
        {kinds::WindowPlace,
         {"1|2", "notepad.exe", "", "0|800", "0"},
         "【进程窗口移动】窗口尺寸无效：0×800",
         {}},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addTask(cases[i].kind, 10.0 * (i + 1), cases[i].values);
    EXPECT_GT(scheduler->startRunTask().count, 0);
    QStringList errors;
    QStringList changes;
    for (const BadCase &c : cases) {
        runFor(10);
        errors.append(c.error);
        changes += c.changes;
        EXPECT_EQ(errorTexts(), errors);
        EXPECT_EQ(windows.calls(), changes);
    }
    EXPECT_EQ(logStatuses(), QList<int>(qsizetype(std::size(cases)), 1));
}

TEST_F(ProcWindowRunTest, WhatTheSideReportsIsTheTasksError) {
    windows.setError(QStringLiteral("【进程窗口状态】进程 notepad.exe 没有窗口"));
    addTask(kinds::WindowState, 10, {"3", "notepad.exe|calc.exe", "|", "", "0"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    runFor(10);
    EXPECT_EQ(errorTexts(), QStringList({"【进程窗口状态】进程 notepad.exe 没有窗口\n"
                                         "【进程窗口状态】进程 notepad.exe 没有窗口"}));
    EXPECT_EQ(logStatuses(), QList<int>({1}));
}

TEST_F(ProcWindowRunTest, WindowsSideHandsTheExactArgumentsToNircmd) {
    QFile utility(home.file("nircmd.exe"));
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.close();
    FakeCommandRunner runner;
    WinWindows winWindows(runner);
    use(winWindows);
    addTask(kinds::WindowState, 10, {"0", "notepad.exe|calc.exe", "|", "", "0"});
    addTask(kinds::WindowState, 20, {"5", "x", "1234", "", "1"});
    addTask(kinds::WindowTransparency, 30, {"200", "my app.exe", "", "", "0"});
    addTask(kinds::WindowPlace, 40, {"200|150", "notepad.exe", "", "1200|800", "0"});
    EXPECT_GT(scheduler->startRunTask().count, 0);
    for (int i = 0; i < 4; ++i)
        runFor(10);
    QStringList starts;
    for (const FakeCommandRunner::Call &c : runner.calls()) {
        EXPECT_EQ(c.program, nircmdPath());
        EXPECT_FALSE(c.wait);
        starts.append(c.nativeArguments);
    }
    EXPECT_EQ(starts,
              QStringList({"win min process notepad.exe", "win min process calc.exe",
                           "win activate process /1234", "win trans process \"my app.exe\" 200",
                           "win setsize process notepad.exe 200 150 1200 800"}));
    EXPECT_EQ(logStatuses(), QList<int>(4, 0));
}

} // namespace
