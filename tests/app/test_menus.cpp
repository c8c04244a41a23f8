#include "apptest.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

namespace {

class MenusTest : public MainWindowTest {
protected:
    void rightClick(QTreeWidget *table, QTreeWidgetItem *on) {
        const QPoint pos = table->visualItemRect(on).center();
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(table->viewport(), &event);
    }
    static QAction *entry(QMenu *menu, const QString &text) {
        for (QAction *a : menu->actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }
    static QStringList entries(QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

const QStringList NEED_ROW = {"添加子任务", "修改任务", "删除任务", "启动当前任务", "停止当前任务",
                              "立即启动",   "启用任务", "禁用任务", "任务一览图"};

TEST_F(MenusTest, TaskMenuEntriesNeedAFocusedRow) {
    const qint64 a = add({.name = "甲"});
    open();
    window->start();
    QMenu *menu = window->taskMenu();

    rightClick(window->taskTree(), row(a));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(entries(menu),
              QStringList({"添加主任务", "添加子任务", "修改任务", "删除任务", "-", "全部启动",
                           "全部停止", "启动当前任务", "停止当前任务", "立即启动", "-", "启用任务",
                           "禁用任务", "-", "任务一览图", "-", "导出任务…", "导入任务…"}));
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            EXPECT_EQ(action->isEnabled(), !NEED_ROW.contains(action->text()))
                << action->text().toStdString();
        }
    }
    menu->hide();

    focus(a);
    rightClick(window->taskTree(), row(a));
    for (QAction *action : menu->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    menu->hide();
}

TEST_F(MenusTest, RightClickKeepsTheFocusSoTheMenuActsOnTheFocusedRow) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    const qint64 b = add({.name = "乙", .startIn = 200});
    open();
    window->start();
    focus(a);

    rightClick(window->taskTree(), row(b));
    EXPECT_EQ(window->focusedTaskId(), a);
    entry(window->taskMenu(), "启动当前任务")->trigger();
    window->taskMenu()->hide();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));

    entry(window->taskMenu(), "全部启动")->trigger();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a, a, b}));

    rightClick(window->taskTree(), row(b));
    entry(window->taskMenu(), "停止当前任务")->trigger();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({b}));
    EXPECT_EQ(status(), "已成功取消2个计划任务！");

    rightClick(window->taskTree(), row(b));
    entry(window->taskMenu(), "立即启动")->trigger();
    settle();
    EXPECT_EQ(executor.callsOf(a).size(), 1);
    EXPECT_TRUE(executor.callsOf(b).isEmpty());
}

TEST_F(MenusTest, TimerMenuOpensOnlyForAFocusedEntry) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    const qint64 b = add({.name = "乙", .startIn = 200});
    open();
    window->start();
    window->startRunTask();
    QTreeWidget *panel = window->timerTree();
    ASSERT_EQ(panel->topLevelItemCount(), 2);

    rightClick(panel, panel->topLevelItem(0));
    EXPECT_FALSE(window->timerMenu()->isVisible());
    EXPECT_EQ(panel->currentItem(), nullptr);

    panel->setCurrentItem(panel->topLevelItem(1));
    rightClick(panel, panel->topLevelItem(0));
    ASSERT_TRUE(window->timerMenu()->isVisible());
    EXPECT_EQ(entries(window->timerMenu()),
              QStringList({"立即执行任务", "全部停止", "停止当前任务"}));
    entry(window->timerMenu(), "停止当前任务")->trigger();
    window->timerMenu()->hide();
    EXPECT_EQ(armedTaskIds(), QList<qint64>({a}));
    Q_UNUSED(b);
}

TEST_F(MenusTest, EscapeClearsTheFocusOfBothTables) {
    const qint64 a = add({.name = "甲", .startIn = 100});
    open();
    window->start();
    window->startRunTask();
    window->timerTree()->setCurrentItem(window->timerTree()->topLevelItem(0));
    focus(a);
    for (const char *key : {"add_sub", "edit", "delete", "enable", "disable", "tree"})
        EXPECT_TRUE(window->toolButton(key)->isEnabled()) << key;

    QTest::keyClick(window->taskTree(), Qt::Key_Escape);

    EXPECT_EQ(window->focusedTaskId(), 0);
    EXPECT_TRUE(window->taskTree()->selectedItems().isEmpty());
    EXPECT_EQ(window->timerTree()->currentItem(), nullptr);
    for (const char *key : {"add_sub", "edit", "delete", "enable", "disable"})
        EXPECT_FALSE(window->toolButton(key)->isEnabled()) << key;
    for (const char *key : {"create", "clean", "run", "stop", "run_now", "tree"})
        EXPECT_TRUE(window->toolButton(key)->isEnabled()) << key;
    // Without a focused task the overview says what to select.
    window->toolButton("tree")->click();
    EXPECT_EQ(status(), "请先选中要查看的任务！");
}

TEST_F(MenusTest, DoubleClickModifiesTheRowClicked) {
    const qint64 a = add({.name = "甲"});
    const qint64 b = add({.name = "乙", .startIn = 7200});
    QList<qint64> edited;
    openers.taskEditor = [&](QWidget *, qint64, qint64 id, int) {
        edited << id;
        return TaskEditResult{};
    };
    open();
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    const QPoint pos = window->taskTree()->visualItemRect(row(b)).center();
    // The press and release come first, as on a real double click.
    QTest::mouseClick(window->taskTree()->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(window->taskTree()->viewport(), Qt::LeftButton, Qt::NoModifier, pos);

    EXPECT_EQ(window->focusedTaskId(), b);
    EXPECT_EQ(edited, QList<qint64>({b}));
    Q_UNUSED(a);
}

} // namespace
