#include "apptest.h"

#include "core/helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QProcess>

#ifdef Q_OS_LINUX
#include "support/xvfbdisplay.h"
#endif

#include <thread>

namespace {

class TimerPanelTest : public MainWindowTest {};

TEST_F(TimerPanelTest, CounterFollowsTheRunningListWhileThePanelIsHidden) {
    setSetting(setup::ShowTimer, 0);
    setSetting(setup::RunShowTimer, 0);
    for (int i = 1; i <= 3; ++i)
        add({.name = QStringLiteral("任务%1").arg(i), .startIn = 60.0 * i});
    open();
    ASSERT_FALSE(window->timerShown());

    window->toolButton("run")->click();

    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：3");
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(window->timerFrame()->isVisibleTo(window.get()));
    EXPECT_EQ(status(), "已成功启动3个计划任务，待任务时间到达后将自动执行！");

    window->toolButton("timer")->click();
    EXPECT_TRUE(window->timerShown());
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 3);
}

TEST_F(TimerPanelTest, RowsNameTheirMainTaskAndKeepEveryEntry) {
    setSetting(setup::ShowTimer, 1);
    const qint64 main = add({.name = "主任务甲", .startIn = 600, .timec = 4, .describe = "主描述"});
    const qint64 sub = add({.name = "子任务乙", .parent = main, .afterTime = 30, .kind = 2});
    open();

    window->startRunTask(main);
    window->startRunTask(sub);
    window->startRunTask(sub);

    QTreeWidget *panel = window->timerTree();
    ASSERT_EQ(panel->topLevelItemCount(), 3);
    const QTreeWidgetItem *m = panel->topLevelItem(0);
    EXPECT_EQ(m->text(0), QStringLiteral(" 主任务甲(%1)").arg(main));
    EXPECT_EQ(m->text(1), "主描述");
    EXPECT_EQ(m->text(2), "-");
    EXPECT_EQ(m->text(3), getDatetime_string(t0 + 600));
    EXPECT_EQ(m->text(4), "4");
    for (int i : {1, 2}) {
        const QTreeWidgetItem *s = panel->topLevelItem(i);
        EXPECT_EQ(s->text(0), QStringLiteral(" 子任务乙(%1)").arg(sub));
        EXPECT_EQ(s->text(2), "主任务甲");
        EXPECT_EQ(s->text(3), getDatetime_string(t0 + 30));
        EXPECT_FALSE(s->icon(0).isNull());
    }
    EXPECT_NE(panel->topLevelItem(1)->data(0, Qt::UserRole),
              panel->topLevelItem(2)->data(0, Qt::UserRole));
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：3");
}

TEST_F(TimerPanelTest, RunsRedrawThePanelThroughTheHost) {
    setSetting(setup::ShowTimer, 1);
    const qint64 a = add({.name = "甲", .startIn = 10});
    const qint64 b = add({.name = "乙", .startIn = 20});
    open();
    window->startRunTask();
    ASSERT_EQ(window->timerTree()->topLevelItemCount(), 2);

    clock.advance(15);
    settle();

    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_TRUE(executor.callsOf(b).isEmpty());
    ASSERT_EQ(window->timerTree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->timerTree()->topLevelItem(0)->text(0), QStringLiteral(" 乙(%1)").arg(b));
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：1");
}

TEST_F(TimerPanelTest, RefreshRequestsFromManyThreadsMergeIntoOneRedraw) {
    open();
    int redraws = 0;
    QObject receiver;
    host.setTimerRefresh(&receiver, [&redraws] { ++redraws; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([this] {
            for (int j = 0; j < 50; ++j)
                host.requestTimerRefresh();
        });
    for (std::thread &t : threads)
        t.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, 1);

    host.requestTimerRefresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, 2);
}

// What the panel shows, row by row: every text, whether a picture is there, and the entry's key.
QStringList panelRows(const QTreeWidget *panel) {
    QStringList out;
    for (int i = 0; i < panel->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = panel->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << row->text(c);
        cells << (row->icon(0).isNull() ? QStringLiteral("no picture") : QStringLiteral("picture"));
        cells << row->data(0, Qt::UserRole).toString() << row->data(0, Qt::UserRole + 1).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QTreeWidgetItem *rowOfTask(const QTreeWidget *panel, qint64 taskId) {
    for (int i = 0; i < panel->topLevelItemCount(); ++i) {
        if (panel->topLevelItem(i)->data(0, Qt::UserRole + 1).toLongLong() == taskId)
            return panel->topLevelItem(i);
    }
    return nullptr;
}

TEST_F(TimerPanelTest, FollowingTheRunningListShowsWhatARebuildShows) {
    setSetting(setup::ShowTimer, 1);
    const qint64 a = add({.name = "重复甲", .startIn = 10, .period = 60, .timec = 3});
    const qint64 b = add({.name = "主乙", .startIn = 100, .describe = "乙的描述"});
    const qint64 c = add({.name = "子丙", .parent = b, .afterTime = 5, .kind = 2});
    const qint64 d = add({.name = "丁", .startIn = 200});
    open();
    window->startRunTask();
    QTreeWidget *panel = window->timerTree();

    const auto sameAsRebuilt = [&](const char *step) {
        const QStringList followed = panelRows(panel);
        window->rebuildTimer();
        EXPECT_EQ(followed, panelRows(panel)) << step;
        EXPECT_EQ(panel->topLevelItemCount(), scheduler.entryCount()) << step;
    };
    sameAsRebuilt("armed");
    ASSERT_EQ(panel->topLevelItemCount(), 3);

    // The first run of a: its entry goes and the repeat comes with one run fewer; the other rows
    // stay as they were.
    const QTreeWidgetItem *rowOfD = rowOfTask(panel, d);
    clock.advance(15);
    settle();
    EXPECT_EQ(rowOfTask(panel, d), rowOfD);
    ASSERT_NE(rowOfTask(panel, a), nullptr);
    EXPECT_EQ(rowOfTask(panel, a)->text(4), "2");
    EXPECT_EQ(rowOfTask(panel, a)->text(3), getDatetime_string(t0 + 15 + 60));
    sameAsRebuilt("repeat");

    // b runs and arms its sub-task, which names b as its main task; a repeats once more.
    clock.advance(90);
    settle();
    ASSERT_NE(rowOfTask(panel, c), nullptr);
    EXPECT_EQ(rowOfTask(panel, c)->text(2), "主乙");
    EXPECT_EQ(rowOfTask(panel, b), nullptr);
    EXPECT_EQ(rowOfTask(panel, a)->text(4), "1");
    sameAsRebuilt("sub-task armed");

    window->cancelTask(d);
    EXPECT_EQ(rowOfTask(panel, d), nullptr);
    sameAsRebuilt("cancelled");
    EXPECT_EQ(panel->topLevelItemCount(), 2);
}

TEST_F(TimerPanelTest, AnEntryOfADeletedTaskShowsWithoutNames) {
    setSetting(setup::ShowTimer, 1);
    const qint64 main = add({.name = "主", .startIn = 600});
    const qint64 sub = add({.name = "子", .parent = main, .afterTime = 30, .describe = "子描述"});
    open();
    window->startRunTask(sub);
    ASSERT_EQ(window->timerTree()->topLevelItemCount(), 1);
    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("DELETE FROM task"), {}, DB_TASK));

    const QString path = QStringLiteral(",%1,%2,").arg(main).arg(sub);
    scheduler.taskMain({{sub, 50, 2, path}});
    window->refreshTimer();
    const QString nameless =
        QStringLiteral(" -(%1)||-|%2|2|no picture").arg(sub).arg(getDatetime_string(t0 + 50));
    QTreeWidget *panel = window->timerTree();
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    EXPECT_TRUE(panelRows(panel).at(1).startsWith(nameless))
        << panelRows(panel).at(1).toStdString();

    window->rebuildTimer();
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    for (const QString &row : panelRows(panel))
        EXPECT_TRUE(row.startsWith(QStringLiteral(" -(%1)||-|").arg(sub))) << row.toStdString();
}

TEST_F(TimerPanelTest, AGoneEntryLeavesNoFocusedRowBehindAndOthersKeepTheFocus) {
    setSetting(setup::ShowTimer, 1);
    QList<qint64> ids;
    for (int i = 1; i <= 3; ++i)
        ids << add({.name = QStringLiteral("任务%1").arg(i), .startIn = 60.0 * i});
    open();
    window->startRunTask();
    QTreeWidget *panel = window->timerTree();
    ASSERT_EQ(panel->topLevelItemCount(), 3);

    panel->setCurrentItem(rowOfTask(panel, ids[0]));
    scheduler.searchRunningTask(ids[2], true);
    window->refreshTimer();
    EXPECT_EQ(panel->currentItem(), rowOfTask(panel, ids[0]));

    panel->setCurrentItem(rowOfTask(panel, ids[1]));
    scheduler.searchRunningTask(ids[1], true);
    window->refreshTimer();
    EXPECT_EQ(panel->currentItem(), nullptr);
    EXPECT_EQ(panel->topLevelItemCount(), 1);
}

TEST_F(TimerPanelTest, ShowingAndHidingFollowTheMode) {
    setSetting(setup::ShowTimer, 0);
    add({.startIn = 100});
    open();
    window->startRunTask();

    struct Step {
        int mode;
        bool shown;
    };
    for (const Step step : {Step{1, true}, Step{1, true}, Step{2, false}, Step{2, false},
                            Step{0, true}, Step{0, false}}) {
        window->showTimerPanel(step.mode);
        EXPECT_EQ(window->timerShown(), step.shown) << step.mode;
        EXPECT_EQ(window->timerFrame()->isVisibleTo(window.get()), step.shown);
        EXPECT_EQ(window->timerTree()->topLevelItemCount(), step.shown ? 1 : 0);
    }
}

} // namespace

namespace {

// The counter shows its whole number however many tasks are armed, at the window's first width.
TEST_F(TimerPanelTest, TheCounterShowsTheWholeNumberAtTheFirstWidth) {
    setSetting(setup::ShowTimer, 0);
    for (int i = 1; i <= 100; ++i)
        add({.name = QStringLiteral("任务%1").arg(i), .startIn = 60.0 * i});
    open();
    window->start();
    const int firstWidth = window->width();

    window->toolButton("run")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QLabel *counter = window->counterLabel();
    ASSERT_EQ(counter->text(), "当前启动任务：100");
    EXPECT_GE(counter->contentsRect().width(),
              counter->fontMetrics().horizontalAdvance(counter->text()));
    EXPECT_EQ(window->width(), firstWidth);

    // A count beyond the room kept for it widens the window rather than cutting it.
    window->setCounter(12345678901234);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GE(counter->contentsRect().width(),
              counter->fontMetrics().horizontalAdvance(counter->text()));
}

#ifdef Q_OS_LINUX
// The same on a real X server with its fonts: this test program runs the case above there.
TEST(CounterOnX, ShowsTheWholeNumberAtTheFirstWidth) {
    XvfbDisplay xvfb;
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();
    QProcess child;
    QProcessEnvironment env = xvfb.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral(
                    "--gtest_filter=TimerPanelTest.TheCounterShowsTheWholeNumberAtTheFirstWidth")});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the case did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
#endif

} // namespace
