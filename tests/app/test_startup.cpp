#include "apptest.h"

#include "app/programlifetime.h"
#include "core/helpers.h"
#include "widgets/tooltip.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class StartupTest : public MainWindowTest {};

struct ButtonSpec {
    const char *key;
    const char *text;
    bool onAtStart;
    const char *tip;
};

const ButtonSpec BUTTONS[] = {
    {"tree", "浏览", false, "显示当前完整的@1任务一览图@1"},
    {"create", "添加", true, "添加@1主任务@1\n快捷键：@2Insert@2"},
    {"add_sub", "子任务", false, "给@2当前任务@2添加@1子任务@1"},
    {"edit", "修改", false, "@1修改@1@2当前任务@2信息\n@2双击@2任务同效\n快捷键：@2F2@2"},
    {"delete", "删除", false,
     "@1删除@1@2当前任务@2\n注意：会将其@1子任务@1一并@2删除@2\n快捷键：@2Delete@2"},
    {"clean", "清空", true, nullptr},
    {"refresh", "刷新", true, "@1刷新@1@2任务列表@2信息\n快捷键：@2F5@2"},
    {"hide", "隐藏1", true, "@1隐藏主界面@1，且在系统显示@2托盘图标@2\n@2点击图标@2可恢复主界面"},
    {"hide2", "隐藏2", true,
     "@1完全@1@2隐藏主界面@2\n只能靠@1热键@1恢复主界面\n@2热键@2为：@1Ctrl + Alt +   K@1"},
    {"run", "运行", true,
     "@1启动@1所有@2未过期@2的任务\n若任务字体为@2暗红色@2表示已过期\n@2禁用@2的任务不会被启动"},
    {"stop", "停止", true, "@1停止@1所有@2已启动@2的任务"},
    {"run_now", "立即", true,
     "@1立即@1启动@2当前任务@2\n仅当前任务有效(含子任务)\n可用来测试任务效果"},
    {"enable", "启用", false, "@1启用@1当前任务"},
    {"disable", "禁用", false, "@1禁用@1当前任务\n禁用后其@2子任务@2将不会被@2启动@2"},
    {"logs", "日志", true, "打开@1日志管理@1窗口"},
    {"setup", "设置", true, "打开@1软件设置@1窗口"},
    {"welcome", "欢迎", true, "打开@1欢迎屏@1\n可查看软件的@2历史更新@2情况"},
    {"help", "图例", true, "打开@1任务类型说明@1窗口\n可快速了解各任务类型及其用途"},
    {"about", "关于", true, "打开@1关于@1窗口"},
    {"timer_refresh", "刷新", true, "@1刷新@1@2启动任务@2列表"},
    {"timer", "定时器", true, "@1显示@1/@1隐藏@1启动任务面板"},
};

TEST_F(StartupTest, ToolbarHoldsEveryButtonInOrderWithItsTipAndState) {
    updateDbSetup(setup::HotKey, "ctrl+alt+k");
    setSetting(setup::TipTime, 5);
    open();

    EXPECT_EQ(window->windowTitle(), "《Vellorin...》    ——V1.2.1");
    EXPECT_FALSE(window->isVisible());
    const QList<QToolButton *> buttons = window->toolButtons();
    ASSERT_EQ(buttons.size(), std::size(BUTTONS));
    for (size_t i = 0; i < std::size(BUTTONS); ++i) {
        const ButtonSpec &spec = BUTTONS[i];
        SCOPED_TRACE(spec.key);
        EXPECT_EQ(buttons[i], window->toolButton(spec.key));
        EXPECT_EQ(buttons[i]->isEnabled(), spec.onAtStart);
        EXPECT_FALSE(buttons[i]->icon().isNull());
        EXPECT_TRUE(buttons[i]->text().isEmpty());
        BoundToolTip *tip = window->toolTipOf(buttons[i]);
        if (!spec.tip) {
            EXPECT_EQ(tip, nullptr);
            continue;
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->text(), QString::fromUtf8(spec.tip));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(buttons[i], &enter);
        EXPECT_EQ(tip->time(), 5000);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(buttons[i], &leave);
    }
    EXPECT_EQ(window->toolTipOf(window->resizeGrip())->text(), "拖动可调整@1窗口大小@1");
    EXPECT_EQ(window->resizeGrip()->text(), "◢");
    EXPECT_EQ(window->timerFrame()->title(), "已启动任务列表（定时器）");
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：0");
}

TEST_F(StartupTest, ButtonsShowTheirTextWhenThePictureIsMissing) {
    ASSERT_TRUE(home.removePictures());
    open();

    for (const ButtonSpec &spec : BUTTONS) {
        QToolButton *button = window->toolButton(spec.key);
        EXPECT_TRUE(button->icon().isNull()) << spec.key;
        EXPECT_EQ(button->text(), QString::fromUtf8(spec.text)) << spec.key;
    }
}

TEST_F(StartupTest, TablesHaveTheirColumns) {
    open();
    const auto headings = [](QTreeWidget *t) {
        QStringList out;
        for (int i = 0; i < t->columnCount(); ++i)
            out << t->headerItem()->text(i);
        return out;
    };
    EXPECT_EQ(headings(window->taskTree()),
              QStringList({"任务名 (id)", "描述", "开始时间", "周期", "重复", "状态"}));
    EXPECT_EQ(headings(window->timerTree()),
              QStringList({"任务名 (id)", "描述", "主任务", "执行时间", "重复"}));
    EXPECT_TRUE(window->taskTree()->rootIsDecorated());
    EXPECT_FALSE(window->timerTree()->rootIsDecorated());
    EXPECT_EQ(window->taskTree()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(StartupTest, AutoRunArmsTheEnabledFutureMainTasksAtStart) {
    setSetting(setup::AutoRun, 1);
    setSetting(setup::ShowTimer, 0);
    setSetting(setup::RunShowTimer, 0);
    const qint64 a = add({.name = "甲", .startIn = 100});
    add({.name = "禁", .startIn = 100, .status = 0});
    add({.name = "旧", .startIn = -100});
    const qint64 b = add({.name = "乙", .startIn = 50});
    add({.name = "子", .parent = a, .afterTime = 5});
    open();

    EXPECT_EQ(armedTaskIds(), QList<qint64>({b, a}));
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：2");
    EXPECT_FALSE(window->timerShown());
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(StartupTest, WithoutAutoRunNothingIsArmedAndThePanelFollowsShowTimer) {
    add({.name = "甲", .startIn = 100});
    open();
    EXPECT_TRUE(armedTaskIds().isEmpty());
    EXPECT_TRUE(window->timerShown());
    EXPECT_TRUE(window->timerFrame()->isVisibleTo(window.get()));
}

// The panel's rows and the names they read wait for the window's first picture; the counter
// does not.
TEST_F(StartupTest, AStartWithArmedTasksFillsThePanelAfterTheFirstPaint) {
    setSetting(setup::AutoRun, 1);
    setSetting(setup::ShowTimer, 1);
    const qint64 a = add({.name = "甲", .startIn = 100});
    open();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));
    EXPECT_EQ(window->counterLabel()->text(), "当前启动任务：1");
    EXPECT_EQ(window->timerTree()->topLevelItemCount(), 0);

    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->timerTree()->topLevelItemCount() == 1; }));
    EXPECT_EQ(window->timerTree()->topLevelItem(0)->text(0), QStringLiteral(" 甲(%1)").arg(a));
}

// The timer panel shows its five rows, when the window opens with it and when it is shown
// again later.
TEST_F(StartupTest, TheTimerPanelShowsFiveRows) {
    open();
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->timerShown());
    const int fiveRows = 5 * 22;
    EXPECT_GE(window->timerTree()->viewport()->height(), fiveRows);
    window->showTimerPanel(2);
    window->showTimerPanel(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GE(window->timerTree()->viewport()->height(), fiveRows);
}

TEST_F(StartupTest, ShownWindowIsCentredAndCannotShrinkBelowItsFirstSize) {
    open();
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize first = window->size();
    EXPECT_EQ(window->minimumSize(), first);
    EXPECT_GE(first.width(), 930);
    // Centred, or where it is wider or taller than the screen, kept at its top or left edge.
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.width() <= screen.width())
        EXPECT_LE(qAbs(frame.center().x() - screen.center().x()), 2);
    else
        EXPECT_EQ(frame.left(), screen.left());
    if (frame.height() <= screen.height())
        EXPECT_LE(qAbs(frame.center().y() - screen.center().y()), 2);
    else
        EXPECT_EQ(frame.top(), screen.top());

    // Dragging the grip moves the lower right corner with the pointer.
    QLabel *grip = window->resizeGrip();
    const QPoint press = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, press);
    QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(40, 30)),
                     QPointF(grip->mapToGlobal(press + QPoint(40, 30))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grip, &move);
    EXPECT_EQ(window->size(), first + QSize(40, 30));
    QMouseEvent back(QEvent::MouseMove, QPointF(press - QPoint(100, 100)),
                     QPointF(grip->mapToGlobal(press - QPoint(100, 100))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grip, &back);
    EXPECT_EQ(window->size(), first);
}

TEST_F(StartupTest, ShowingThePanelAfterAStartWithoutItLeavesBothTablesTheirHeight) {
    setSetting(setup::ShowTimer, 0);
    open();
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize first = window->size();

    window->showTimerPanel(1);
    QCoreApplication::processEvents();
    // A frame lower than its least height has its lower edge cut off.
    for (const QTreeWidget *tree : {window->taskTree(), window->timerTree()})
        EXPECT_GE(tree->parentWidget()->height(), tree->parentWidget()->minimumSizeHint().height());
    EXPECT_GT(window->minimumSize().height(), first.height());

    window->showTimerPanel(2);
    EXPECT_EQ(window->minimumSize(), first);
}

TEST_F(StartupTest, ClosingStoresThePanelStateAndCancelsNothing) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    open();
    window->start();
    window->startRunTask(a);
    window->showTimerPanel(2);
    bool closed = false;
    QObject::connect(window.get(), &MainWindow::closed, [&closed] { closed = true; });

    EXPECT_TRUE(window->close());

    EXPECT_TRUE(closed);
    EXPECT_EQ(getDatabSetup(setup::ShowTimer), "0");
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));
}

TEST_F(StartupTest, TheProgramEndsOnlyWhenTheWindowIsClosedAndNoRunIsLeft) {
    const qint64 a = add({.name = "甲", .startIn = 100, .period = 30, .timec = 2});
    int quits = 0;
    ProgramLifetime lifetime(scheduler, [&quits] { ++quits; });
    open();
    window->startRunTask(a);

    lifetime.windowClosed();
    EXPECT_EQ(quits, 0);

    clock.advance(100);
    settle();
    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_EQ(quits, 0); // the repetition is still armed

    clock.advance(30);
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(executor.callsOf(a).size(), 2);
    EXPECT_EQ(quits, 1);
}

TEST_F(StartupTest, AClosedWindowWithNothingArmedEndsAtOnce) {
    int quits = 0;
    ProgramLifetime lifetime(scheduler, [&quits] { ++quits; });
    lifetime.windowClosed();
    EXPECT_EQ(quits, 1);
}

} // namespace
