#include "apptest.h"

#include "widgets/tooltip.h"

#include <algorithm>
#include <functional>

namespace {

using questionbox::Answer;

class CommandsTest : public MainWindowTest {
protected:
    QList<qint64> storedIds() const {
        QList<qint64> ids;
        const DbRows r =
            getDatabFromSQL(QStringLiteral("SELECT id FROM task ORDER BY id"), {}, DB_TASK);
        for (const DbRow &row : r.rows)
            ids << row.value(0).toLongLong();
        return ids;
    }
    static int statusOf(qint64 id) {
        return getDatabFromSQL(QStringLiteral("SELECT status FROM task WHERE id=?"), {id}, DB_TASK)
            .rows.value(0)
            .value(0)
            .toInt();
    }
    static void refuse(const char *operation) {
        ASSERT_TRUE(setDatabFromSQL(
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON task BEGIN SELECT RAISE(ABORT, "
                           "'refused'); END")
                .arg(QLatin1String(operation)),
            {}, DB_TASK));
    }
    // An editor that stores the given task the way the task editor does.
    void editorStoring(std::function<NewTask(qint64 parent)> make, bool succeed = true) {
        openers.taskEditor = [this, make, succeed](QWidget *, qint64 parent, qint64 taskId, int) {
            editorCalls.append({parent, taskId});
            if (!succeed)
                return TaskEditResult{true, false, QString()};
            NewTask t = make(parent);
            t.parent = parent;
            add(t);
            return TaskEditResult{true, true, t.name};
        };
    }
    QList<std::pair<qint64, qint64>> editorCalls;
};

// Fails the test unless the status line blinks: gone 1.5 s in, back at 2 s, three times.
void expectBlinks(MainWindowTest *, QTextEdit *line, ManualDeferrer &time, const QString &text) {
    EXPECT_EQ(line->toPlainText(), text);
    for (int i = 0; i < 3; ++i) {
        time.advance(1600);
        EXPECT_EQ(line->toPlainText(), "") << i;
        time.advance(400);
        EXPECT_EQ(line->toPlainText(), text) << i;
    }
    time.advance(10000);
    EXPECT_EQ(line->toPlainText(), text);
}

TEST_F(CommandsTest, DeletingABranchRemovesItsRowsAndCancelsOnlyItsTimers) {
    const qint64 main = add({.name = "主", .startIn = 600});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    const qint64 subsub = add({.name = "孙", .parent = sub, .afterTime = 10});
    const qint64 other = add({.name = "别的", .startIn = 900});
    const qint64 otherSub = add({.name = "别的子", .parent = other, .afterTime = 10});
    open();
    for (const qint64 id : {main, sub, subsub, other, otherSub})
        window->startRunTask(id);
    focus(main);
    answers.answer(Answer::Ok);

    window->toolButton("delete")->click();

    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, "删除任务");
    EXPECT_EQ(answers.asked().first().text,
              QStringLiteral("确定要删除“主(%1)”任务吗？\n其子任务也同时会被删除，请谨慎操作！")
                  .arg(main));
    EXPECT_EQ(storedIds(), QList<qint64>({other, otherSub}));
    EXPECT_EQ(topLevelTexts(), QStringList({QStringLiteral(" 别的(%1)").arg(other)}));
    EXPECT_EQ(row(sub), nullptr);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({other, otherSub}));
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 2);
    EXPECT_EQ(status(), QStringLiteral("成功删除“主(%1)”及其子任务！").arg(main));
    EXPECT_FALSE(window->toolButton("delete")->isEnabled());
}

TEST_F(CommandsTest, DeletingASubTaskKeepsItsParent) {
    const qint64 main = add({.name = "主"});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    const qint64 sibling = add({.name = "兄", .parent = main, .afterTime = 20});
    open();
    focus(sub);
    answers.answer(Answer::Ok);

    window->deleteTask();

    EXPECT_EQ(storedIds(), QList<qint64>({main, sibling}));
    ASSERT_EQ(row(main)->childCount(), 1);
    EXPECT_EQ(row(main)->child(0), row(sibling));
}

TEST_F(CommandsTest, DeleteAnsweredCancelChangesNothing) {
    const qint64 main = add({.name = "主"});
    open();
    window->startRunTask(main);
    focus(main);
    answers.answer(Answer::Cancel);

    window->deleteTask();

    EXPECT_EQ(storedIds(), QList<qint64>({main}));
    EXPECT_NE(row(main), nullptr);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({main}));
}

TEST_F(CommandsTest, AFailedDeleteBlinksAndShowsTheTasksStillStored) {
    ManualDeferrer time;
    const qint64 main = add({.name = "主"});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    open();
    window->startRunTask(sub);
    refuse("DELETE");
    focus(main);
    answers.answer(Answer::Ok);

    window->deleteTask();

    EXPECT_EQ(storedIds(), QList<qint64>({main, sub}));
    ASSERT_NE(row(sub), nullptr);
    EXPECT_EQ(row(sub)->parent(), row(main));
    EXPECT_EQ(armedTaskIds(), QList<qint64>({sub}));
    expectBlinks(this, window->statusLine(), time,
                 QStringLiteral("删除任务失败！“主(%1)”仍在任务列表中。").arg(main));
}

TEST_F(CommandsTest, CleaningEmptiesEverythingOrReportsWhyNot) {
    const qint64 a = add({.name = "甲"});
    add({.name = "乙", .parent = a, .afterTime = 5});
    open();
    window->startRunTask(a);

    answers.answer(Answer::Cancel);
    window->toolButton("clean")->click();
    EXPECT_EQ(taskCount(), 2);
    EXPECT_EQ(answers.asked().last().text, "确定要所有任务吗？本操作无法撤销，请谨慎操作！");

    refuse("DELETE");
    answers.answer(Answer::Ok);
    {
        ManualDeferrer time;
        window->cleanTask();
        EXPECT_EQ(taskCount(), 2);
        EXPECT_EQ(topLevelTexts().size(), 1);
        EXPECT_EQ(armedTaskIds().size(), 1);
        expectBlinks(this, window->statusLine(), time, "清空任务失败！任务列表未被清空。");
    }

    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("DROP TRIGGER refuse"), {}, DB_TASK));
    answers.answer(Answer::Ok);
    window->cleanTask();
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(window->taskTree()->topLevelItemCount(), 0);
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：0");
    EXPECT_EQ(status(), "成功清空所有任务！");
}

struct StatusCase {
    const char *label;
    int before;
    int command;
    const char *report;
};

void PrintTo(const StatusCase &c, std::ostream *os) {
    *os << c.label;
}

class StatusCommandTest : public CommandsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusCommandTest, SetsOnlyTheFocusedTaskAndReportsWhetherItChanged) {
    const StatusCase c = GetParam();
    const qint64 main = add({.name = "主", .status = c.before});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 5, .status = c.before});
    open();
    window->startRunTask(sub);
    focus(main);

    window->toolButton(c.command == 1 ? "enable" : "disable")->click();

    EXPECT_EQ(statusOf(main), c.command);
    EXPECT_EQ(statusOf(sub), c.before);
    EXPECT_EQ(status(), c.report);
    EXPECT_EQ(window->focusedTaskId(), main);
    EXPECT_EQ(row(main)->text(5), c.command == 1 ? "启用" : "禁用");
    EXPECT_EQ(armedTaskIds(), QList<qint64>({sub}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusCommandTest,
    ::testing::Values(StatusCase{"disable_disabled", 0, 0, "未发现存在要启用任务！"},
                      StatusCase{"disable_enabled", 1, 0, "成功将1个任务禁用！"},
                      StatusCase{"enable_disabled", 0, 1, "成功将1个任务启用！"},
                      StatusCase{"enable_enabled", 1, 1, "未发现存在要禁用任务！"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(CommandsTest, AFailedStatusChangeBlinksAndShowsTheStoredStatus) {
    ManualDeferrer time;
    const qint64 main = add({.name = "主", .status = 1});
    open();
    refuse("UPDATE");
    focus(main);

    window->setTaskStatus(0);

    EXPECT_EQ(statusOf(main), 1);
    EXPECT_EQ(row(main)->text(5), "启用");
    EXPECT_EQ(window->focusedTaskId(), main);
    expectBlinks(this, window->statusLine(), time, "设置任务状态失败！");
}

struct NoFocusCase {
    const char *label;
    std::function<void(MainWindow &)> command;
    const char *report;
    bool blinks;
};

void PrintTo(const NoFocusCase &c, std::ostream *os) {
    *os << c.label;
}

class NoFocusTest : public CommandsTest, public ::testing::WithParamInterface<NoFocusCase> {};

TEST_P(NoFocusTest, ACommandWithoutItsRowReportsAndChangesNothing) {
    ManualDeferrer time;
    add({.name = "甲"});
    openers.taskEditor = [](QWidget *, qint64, qint64, int) {
        ADD_FAILURE() << "editor opened";
        return TaskEditResult{};
    };
    openers.taskTree = [](QWidget *, qint64) { ADD_FAILURE() << "overview opened"; };
    open();

    GetParam().command(*window);

    EXPECT_EQ(status(), GetParam().report);
    time.advance(1600);
    EXPECT_EQ(status().isEmpty(), GetParam().blinks);
    EXPECT_EQ(taskCount(), 1);
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_TRUE(answers.asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoFocusTest,
    ::testing::Values(NoFocusCase{"add_sub", [](MainWindow &w) { w.addNewTask(true); },
                                  "请先选择父任务！", true},
                      NoFocusCase{"modify", [](MainWindow &w) { w.onDoubleClick_treeTask(); },
                                  "请先选择要修改的任务！", true},
                      NoFocusCase{"delete", [](MainWindow &w) { w.deleteTask(); },
                                  "请先选中要删除的任务！", true},
                      NoFocusCase{"run_now", [](MainWindow &w) { w.startRunNow(); },
                                  "请先选中要立即执行的任务！", true},
                      NoFocusCase{"enable", [](MainWindow &w) { w.setTaskStatus(1); },
                                  "请先选中要设置状态的任务！", true},
                      NoFocusCase{"overview", [](MainWindow &w) { w.showTaskTree(); },
                                  "请先选中要查看的任务！", true},
                      NoFocusCase{"armed_now", [](MainWindow &w) { w.startTaskNow(); },
                                  "未发现指定任务，可能任务已执行完毕！", false},
                      NoFocusCase{"stop_none", [](MainWindow &w) { w.cancelTask(); },
                                  "在已启动的任务中，未发现需要取消的任务！", false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(CommandsTest, StartingAllSkipsDisabledTasksButTheFocusedOneIsArmedAnyway) {
    const qint64 disabled = add({.name = "禁", .startIn = 100, .status = 0});
    const qint64 enabled = add({.name = "启", .startIn = 200});
    const qint64 expired = add({.name = "旧", .startIn = -200});
    open();

    window->toolButton("run")->click();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({enabled}));
    EXPECT_EQ(status(), "已成功启动1个计划任务，待任务时间到达后将自动执行！");

    // The expired one fires at once: held in its action, it is still on the list when read.
    executor.setHeld(expired);
    window->startRunTask(disabled);
    window->startRunTask(expired);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({enabled, disabled, expired}));
    EXPECT_TRUE(executor.waitEntered(expired, std::chrono::seconds(10)));
    executor.release(expired);
    settle();
    EXPECT_EQ(executor.callsOf(expired).size(), 1);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({enabled, disabled}));
}

// A task list that cannot be read is said to be so, not taken for one without due tasks.
TEST_F(CommandsTest, AnUnreadableTaskListIsNamedAsTheCause) {
    const qint64 id = add({.name = "甲", .startIn = 100});
    open();
    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("DROP TABLE task"), {}, DB_TASK));

    window->startRunTask();
    window->startRunTask(id);
    window->startRunTask(id, true);

    ASSERT_EQ(answers.asked().size(), 3);
    for (const questionbox::Asked &asked : answers.asked()) {
        EXPECT_EQ(asked.icon, questionbox::Icon::Warning);
        EXPECT_EQ(asked.title, "读取任务失败");
        EXPECT_EQ(asked.text, "无法读取任务列表，没有启动任何任务！请检查任务数据库文件。");
    }
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_TRUE(executor.callsOf(id).isEmpty());
}

TEST_F(CommandsTest, StartingAllWithNothingDueTellsTheUser) {
    add({.name = "旧", .startIn = -10});
    open();

    window->startRunTask();

    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().icon, questionbox::Icon::Information);
    EXPECT_EQ(answers.asked().first().title, "未发现有效任务");
    EXPECT_EQ(answers.asked().first().text, "当前指定任务中未发现有效任务！请检查任务的时间设置。");
    EXPECT_TRUE(armedTaskIds().isEmpty());
}

TEST_F(CommandsTest, StoppingReportsHowManyTimersWereCancelled) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    const qint64 aSub = add({.name = "甲子", .parent = a, .afterTime = 5});
    const qint64 b = add({.name = "乙", .startIn = 200});
    open();
    for (const qint64 id : {a, aSub, b})
        window->startRunTask(id);

    window->cancelTask(a);
    EXPECT_EQ(status(), "已成功取消2个计划任务！");
    EXPECT_EQ(armedTaskIds(), QList<qint64>({b}));
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 1);

    window->toolButton("stop")->click();
    EXPECT_EQ(status(), "已成功取消1个计划任务！");
    window->cancelTask();
    EXPECT_EQ(status(), "在已启动的任务中，未发现需要取消的任务！");
}

TEST_F(CommandsTest, RunNowRunsTheFocusedTaskAndSaysSo) {
    const qint64 a = add({.name = "甲", .startIn = 100, .status = 0});
    open();
    focus(a);

    window->toolButton("run_now")->click();
    settle();

    EXPECT_EQ(status(), QStringLiteral("当前任务甲(%1)已被执行，注意检查执行效果！").arg(a));
    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_TRUE(armedTaskIds().isEmpty());
}

TEST_F(CommandsTest, RunningAnArmedTaskNowCancelsItsBranchFirst) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    const qint64 aSub = add({.name = "甲子", .parent = a, .afterTime = 500});
    const qint64 b = add({.name = "乙", .startIn = 200});
    open();
    for (const qint64 id : {a, aSub, b})
        window->startRunTask(id);
    window->timerTree()->setCurrentItem(window->timerTree()->topLevelItem(0));

    window->startTaskNow();
    settle();

    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_TRUE(executor.callsOf(aSub).isEmpty());
    // The run arms its sub-task again, as every first run does.
    EXPECT_EQ(armedTaskIds(), QList<qint64>({b, aSub}));
    EXPECT_EQ(status(), "已成功运行“甲”任务！");
}

struct AddCase {
    const char *label;
    bool sub;
    double startIn;
    int status;
    bool armed;
};

void PrintTo(const AddCase &c, std::ostream *os) {
    *os << c.label;
}

class AutoRunAddTest : public CommandsTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AutoRunAddTest, AutoRunArmsOnlyANewEnabledFutureMainTask) {
    const AddCase c = GetParam();
    setSetting(setup::AutoRun, 1);
    const qint64 parent = add({.name = "父", .startIn = -100});
    const qint64 older = add({.name = "早", .startIn = -50});
    editorStoring([c](qint64) {
        return NewTask{.name = "新任务", .startIn = c.startIn, .afterTime = 30, .status = c.status};
    });
    open();
    if (c.sub)
        focus(parent);

    window->addNewTask(c.sub);

    ASSERT_EQ(editorCalls.size(), 1);
    EXPECT_EQ(editorCalls.first(), std::make_pair(c.sub ? parent : qint64(0), qint64(0)));
    const qint64 created = older + 1;
    ASSERT_NE(row(created), nullptr);
    // Added at the end of its level, not sorted in.
    if (c.sub) {
        EXPECT_EQ(row(parent)->child(row(parent)->childCount() - 1), row(created));
    } else {
        EXPECT_EQ(topLevelTexts().last(), QStringLiteral(" 新任务(%1)").arg(created));
    }
    EXPECT_EQ(armedTaskIds(), c.armed ? QList<qint64>({created}) : QList<qint64>());
    if (!c.armed) {
        EXPECT_EQ(status(), "“新任务”任务添加成功！");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoRunAddTest,
                         ::testing::Values(AddCase{"future_main", false, 100, 1, true},
                                           AddCase{"disabled_main", false, 100, 0, false},
                                           AddCase{"expired_main", false, -10, 1, false},
                                           AddCase{"sub_task", true, 100, 1, false}),
                         [](const auto &info) { return std::string(info.param.label); });

// A name too long for the two lines is shortened in its middle; the outcome stays whole.
TEST_F(CommandsTest, ALongNameIsShortenedButTheOutcomeShows) {
    const QString name = QStringLiteral("很长的任务名称") +
                         QStringLiteral("中间部分").repeated(80) + QStringLiteral("名称结尾");
    editorStoring([name](qint64) { return NewTask{.name = name, .startIn = 100}; });
    open();
    window->start();
    window->toolButton("create")->click();

    const QString shown = status();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("“很长的任务名称"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("名称结尾”任务添加成功！"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("…")));
    QTextEdit *line = window->statusLine();
    EXPECT_LE(line->document()->size().height(), line->viewport()->height());
}

TEST_F(CommandsTest, AddingWithoutAutoRunArmsNothingAndAFailedStoreBlinks) {
    editorStoring([](qint64) { return NewTask{.name = "新", .startIn = 100}; });
    open();
    window->toolButton("create")->click();
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_EQ(status(), "“新”任务添加成功！");

    ManualDeferrer time;
    editorStoring([](qint64) { return NewTask{}; }, false);
    open();
    window->addNewTask();
    expectBlinks(this, window->statusLine(), time, "任务添加失败！");
}

TEST_F(CommandsTest, ModifyingAsksOnlyWhenItsBranchIsArmed) {
    const qint64 main = add({.name = "主", .startIn = 100});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    const qint64 other = add({.name = "他", .startIn = 300});
    openers.taskEditor = [this](QWidget *, qint64 parent, qint64 taskId, int) {
        editorCalls.append({parent, taskId});
        setDatabFromSQL(QStringLiteral("UPDATE task SET name=? WHERE id=?"), {"改名", taskId},
                        DB_TASK);
        return TaskEditResult{true, true, QStringLiteral("改名")};
    };
    open();
    window->startRunTask(sub);
    window->startRunTask(other);

    focus(other);
    answers.answer(Answer::No);
    window->cancelTask(other);
    window->onDoubleClick_treeTask();
    EXPECT_TRUE(answers.asked().isEmpty());
    ASSERT_EQ(editorCalls.size(), 1);
    EXPECT_EQ(editorCalls.last(), std::make_pair(qint64(0), other));

    focus(main);
    window->toolButton("edit")->click();
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, "修改任务");
    EXPECT_EQ(answers.asked().first().text, "当前任务正在运行，修改需要停止运行，是否继续修改？");
    EXPECT_EQ(editorCalls.size(), 1);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({sub}));

    focus(sub);
    answers.answer(Answer::Yes);
    window->onDoubleClick_treeTask();
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_EQ(editorCalls.last(), std::make_pair(main, sub));
    EXPECT_EQ(status(), "“改名”任务修改成功！");
    EXPECT_EQ(window->focusedTaskId(), sub);
    EXPECT_EQ(row(sub)->text(0), QStringLiteral(" 改名(%1)").arg(sub));
}

TEST_F(CommandsTest, WindowsThatDoNotExistYetAreReportedAsNotAvailable) {
    const qint64 a = add({.name = "甲"});
    open();
    focus(a);
    const struct {
        const char *button;
        const char *window;
    } cases[] = {{"create", "任务编辑"},   {"edit", "任务编辑"},  {"tree", "任务一览图"},
                 {"logs", "日志管理"},     {"setup", "软件设置"}, {"welcome", "欢迎屏"},
                 {"help", "任务类型说明"}, {"about", "关于"}};
    for (const auto &c : cases) {
        window->toolButton(c.button)->click();
        EXPECT_EQ(status(), QStringLiteral("“%1”窗口尚未提供，暂时无法打开！").arg(c.window))
            << c.button;
    }
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(CommandsTest, OpenersGetTheToolTipTimeAndTheMainTaskOfTheBranch) {
    setSetting(setup::TipTime, 12);
    const qint64 main = add({.name = "主"});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 10});
    QList<QString> opened;
    openers.taskTree = [&](QWidget *, qint64 id) { opened << QStringLiteral("tree %1").arg(id); };
    openers.logManager = [&](QWidget *, int t) { opened << QStringLiteral("logs %1").arg(t); };
    openers.kindOverview = [&](QWidget *, int t) { opened << QStringLiteral("kinds %1").arg(t); };
    openers.settings = [&](QWidget *, int t, HotkeyChanger, SetupCallback cb) {
        EXPECT_EQ(t, 12);
        opened << QStringLiteral("setup");
        cb(20, QStringLiteral("ctrl+alt+k"), false);
    };
    open();
    focus(sub);

    for (const char *button : {"tree", "logs", "help", "setup", "logs"})
        window->toolButton(button)->click();

    EXPECT_EQ(opened, QList<QString>({QStringLiteral("tree %1").arg(main), "logs 12", "kinds 12",
                                      "setup", "logs 20"}));
    EXPECT_EQ(window->registeredHotkey(), "ctrl+alt+k");
}

TEST_F(CommandsTest, TurningAutoRunOnAsksWhetherToStartAllAndTurningItOffAsksNothing) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    open();
    ASSERT_FALSE(window->autoRunApplied());

    answers.answer(Answer::No);
    window->callSetup(8, window->registeredHotkey(), true);
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, "自动运行任务");
    EXPECT_EQ(answers.asked().first().text, "是否立即启动所有未过期的任务？");
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_TRUE(window->autoRunApplied());

    window->callSetup(8, window->registeredHotkey(), false);
    answers.answer(Answer::Yes);
    window->callSetup(8, window->registeredHotkey(), true);
    EXPECT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));

    window->callSetup(5, window->registeredHotkey(), false);
    EXPECT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));
    EXPECT_EQ(window->tooltipTime(), 5);
}

TEST_F(CommandsTest, ANewToolTipTimeReachesTheToolbarTipsButNotTheItemTip) {
    setSetting(setup::TipTime, 8);
    open();
    window->callSetup(3, window->registeredHotkey(), false);

    BoundToolTip *tip = window->toolTipOf(window->toolButton("run"));
    ASSERT_NE(tip, nullptr);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window->toolButton("run"), &enter);
    EXPECT_EQ(tip->time(), 3000);
    EXPECT_EQ(window->itemTip()->time(), 8000);
}

} // namespace
