// The main window for screen readers and for the keyboard alone.

#include "apptest.h"

#include "app/taskeditoropener.h"
#include "editor/createtask.h"
#include "editor/editortestsupport.h"
#include "editor/tasktypebar.h"
#include "fakes/fakebundle.h"
#include "kinds/power/powereditor.h"
#include "core/helpers.h"
#include "support/accesscheck.h"
#include "widgets/datetimetext.h"
#include "widgets/tooltip.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using TaskEditor = taskeditor::createTask;

namespace {

class AccessTest : public MainWindowTest {
protected:
    ManualDeferrer deferrer;
    FakeServices fakes;
    Services services = fakes.services(&clock);

    AccessTest() { openers.taskEditor = taskEditorOpener(services); }

    // Tab, from whatever has the focus, until the control has it; false when it never does.
    static bool tabTo(QWidget *window, QWidget *control) {
        for (int i = 0; i < 60 && !control->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                            Qt::Key_Tab);
        return control->hasFocus();
    }

    // Picks the menu's entry with the arrow keys and Enter; false when it is not in the menu.
    static bool chooseInMenu(QMenu *menu, const QString &text) {
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        for (int i = 0; i < menu->actions().size() + 1; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            if (menu->activeAction() && menu->activeAction()->text() == text) {
                QTest::keyClick(menu, Qt::Key_Return);
                return true;
            }
        }
        menu->close();
        return false;
    }
};

} // namespace

TEST_F(AccessTest, EveryControlOfTheMainWindowHasItsOwnName) {
    add({.name = QStringLiteral("任务")});
    open();
    window->show();
    window->showTimerPanel(1);
    const QStringList faults = accessibilityFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    QAccessibleInterface *add =
        QAccessible::queryAccessibleInterface(window->toolButton(QStringLiteral("create")));
    EXPECT_EQ(add->text(QAccessible::Name), QStringLiteral("添加"));
    EXPECT_EQ(add->text(QAccessible::Description), QStringLiteral("添加主任务\n快捷键：Insert"))
        << "the tip without its markers";
}

TEST_F(AccessTest, AStatusLineMessageIsWhatItsDescriptionSays) {
    open();
    window->show();
    window->onDoubleClick_treeTask(); // nothing focused: the line says so
    EXPECT_FALSE(status().isEmpty());
    EXPECT_EQ(window->statusLine()->accessibleDescription(), status());
    EXPECT_EQ(window->statusLine()->accessibleName(), QStringLiteral("状态栏"));
}

// A task created, saved, started and stopped with the keyboard alone.
TEST_F(AccessTest, ATaskIsCreatedStartedAndStoppedWithTheKeyboardAlone) {
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    window->taskTree()->setFocus(Qt::OtherFocusReason);

    bool editorDone = false;
    whenModal<TaskEditor>([&](TaskEditor *t) {
        QApplication::setActiveWindow(t);
        ASSERT_TRUE(tabTo(t, t->typeBar())) << "Tab never reaches the kind picker";
        QTest::keyClick(t->typeBar(), Qt::Key_Space);
        ASSERT_NE(t->typeBar()->popup(), nullptr);
        QTreeWidget *list = t->typeBar()->popup()->list();
        const QTreeWidgetItem *mute = t->typeBar()->popup()->rowOf(2);
        for (int i = 0; i < 60 && list->currentItem() != mute; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentItem(), mute);
        QTest::keyClick(list, Qt::Key_Return);
        deferrer.advance(150);
        ASSERT_TRUE(tabTo(t, t->startEntry()));
        QTest::keyClicks(t->startEntry(), getDatetime_string(clock.wallNow() + 3600));
        QTest::keyClick(t->startEntry(), Qt::Key_Return);
        whenModal<standardSetup>([&](standardSetup *k) {
            QApplication::setActiveWindow(k);
            ASSERT_TRUE(tabTo(k, k->okButton())) << "Tab never reaches 创建任务";
            QTest::keyClick(k->okButton(), Qt::Key_Space);
            editorDone = true;
        });
        ASSERT_TRUE(tabTo(t, t->nextButton()));
        QTest::keyClick(t->nextButton(), Qt::Key_Space);
        QApplication::setActiveWindow(window.get());
    });
    QTest::keyClick(window->taskTree(), Qt::Key_Insert);
    ASSERT_TRUE(editorDone);
    ASSERT_EQ(taskCount(), 1);
    EXPECT_EQ(readTask(1)->type, 2);
    EXPECT_EQ(status(), QStringLiteral("“静音”任务添加成功！"));

    window->taskTree()->setFocus(Qt::OtherFocusReason);
    window->taskTree()->setCurrentItem(row(1));
    QTest::keyClick(window->taskTree(), Qt::Key_Menu);
    ASSERT_TRUE(chooseInMenu(window->taskMenu(), QStringLiteral("启动当前任务")));
    EXPECT_EQ(armedTaskIds(), QList<qint64>({1}));

    QTest::keyClick(window->taskTree(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(chooseInMenu(window->taskMenu(), QStringLiteral("停止当前任务")));
    EXPECT_TRUE(armedTaskIds().isEmpty());
}

TEST_F(AccessTest, ReturnOnARowModifiesItAndTheUsualKeysRunTheCommands) {
    const qint64 id = add({.name = QStringLiteral("旧名"), .kind = 5});
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    focus(id);
    window->taskTree()->setFocus(Qt::OtherFocusReason);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        bool opened = false;
        whenModal<TaskEditor>([&](TaskEditor *t) {
            opened = t->isModify();
            t->reject();
        });
        QTest::keyClick(window->taskTree(), key);
        EXPECT_TRUE(opened) << key;
        QApplication::setActiveWindow(window.get());
        window->taskTree()->setFocus(Qt::OtherFocusReason);
    }
    answers.answer(questionbox::Answer::Ok);
    QTest::keyClick(window->taskTree(), Qt::Key_Delete);
    EXPECT_EQ(taskCount(), 0);
}

// The row's tip, shown on pointing at a row, shows as well when the keys move to it.
TEST_F(AccessTest, ARowReachedWithTheKeysShowsItsTip) {
    add({.name = QStringLiteral("甲")});
    add({.name = QStringLiteral("乙"), .startIn = 7200});
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    window->taskTree()->setFocus(Qt::OtherFocusReason);
    window->taskTree()->setCurrentItem(window->taskTree()->topLevelItem(0));
    EXPECT_EQ(window->itemTip()->tipWindow(), nullptr) << "not moved by a key";
    QTest::keyClick(window->taskTree(), Qt::Key_Down);
    const QTreeWidgetItem *reached = window->taskTree()->currentItem();
    ASSERT_EQ(reached, window->taskTree()->topLevelItem(1));
    QWidget *tip = window->itemTip()->tipWindow();
    ASSERT_NE(tip, nullptr);
    const auto *text = tip->findChild<QTextEdit *>(QStringLiteral("tipText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("任务名称：乙")))
        << text->toPlainText().toStdString();
}
