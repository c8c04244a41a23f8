#include "apptest.h"

#include "app/taskeditoropener.h"
#include "editor/createtask.h"
#include "editor/editortestsupport.h"
#include "kinds/power/powereditor.h"
#include "support/taskrows.h"
#include "widgets/datetimetext.h"

#include <QLineEdit>
#include <QPushButton>

// Adding and modifying tasks through the main window, the real task editor and the real kind
// editors.
using TaskEditor = taskeditor::createTask;

namespace {

class TaskEditorFlowTest : public MainWindowTest {
protected:
    ManualDeferrer deferrer;
    FakeSound desktop;
    Services services;

    TaskEditorFlowTest() {
        services.clock = &clock;
        services.sound = &desktop;
        openers.taskEditor = taskEditorOpener(services);
    }

    // Picks a kind and lets the kind editor confirm; main tasks get now + 1 h by a click.
    void createThroughEditors(int kind, int *openedKind = nullptr) {
        whenModal<TaskEditor>([this, kind, openedKind](TaskEditor *t) {
            pickKind(t->typeBar(), kind, deferrer);
            if (!t->isSubTask())
                QTest::mouseClick(t->startEntry(), Qt::LeftButton);
            whenModal<standardSetup>([openedKind](standardSetup *k) {
                if (openedKind)
                    *openedKind = k->kind();
                k->okButton()->click();
            });
            t->nextButton()->click();
        });
    }
};

} // namespace

TEST_F(TaskEditorFlowTest, AMainTaskAddedThroughTheEditorsIsStoredShownAndReported) {
    open();
    int openedKind = -1;
    createThroughEditors(2, &openedKind);
    window->addNewTask();
    EXPECT_EQ(openedKind, 2);
    ASSERT_EQ(taskCount(), 1);
    EXPECT_EQ(readTask(1)->toValues(), newMuteTaskRow(t0 + 3600));
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(row(1)->parent(), nullptr);
    EXPECT_EQ(status(), QStringLiteral("“静音”任务添加成功！"));
}

TEST_F(TaskEditorFlowTest, ASubTaskIsAddedUnderTheFocusedTask) {
    const qint64 parent = add({.name = QStringLiteral("早上"), .kind = 7});
    open();
    focus(parent);
    createThroughEditors(3);
    window->addNewTask(true);
    ASSERT_EQ(taskCount(), 2);
    const std::optional<TaskRow> sub = readTask(parent + 1);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->parent, parent);
    EXPECT_EQ(sub->type, 3);
    EXPECT_EQ(sub->start_time, 0.0);
    EXPECT_EQ(sub->after_time, 3);
    ASSERT_NE(row(sub->id), nullptr);
    EXPECT_EQ(row(sub->id)->parent(), row(parent));
    EXPECT_EQ(status(), QStringLiteral("“恢复声音”任务添加成功！"));
}

TEST_F(TaskEditorFlowTest, ModifyingRedrawsTheTreeAndReportsTheNewName) {
    const qint64 id = add({.name = QStringLiteral("旧名"), .kind = 5});
    open();
    focus(id);
    whenModal<TaskEditor>([](TaskEditor *t) {
        EXPECT_TRUE(t->isModify());
        t->nameEntry()->setText(QStringLiteral("新名"));
        t->modifyButton()->click();
    });
    window->onDoubleClick_treeTask();
    EXPECT_EQ(status(), QStringLiteral("“新名”任务修改成功！"));
    const std::optional<TaskRow> stored = readTask(id);
    EXPECT_EQ(stored->name, QStringLiteral("新名"));
    // The basic-only rewrite leaves the kind values alone.
    EXPECT_EQ(stored->kindValues(), (QStringList{"c", "p1", "p2", "p3", "o"}));
    ASSERT_NE(row(id), nullptr);
    EXPECT_TRUE(row(id)->text(0).contains(QStringLiteral("新名")));
    EXPECT_EQ(window->focusedTaskId(), id);

    // Through 更多信息 the kind editor rewrites the row, kind values included.
    whenModal<TaskEditor>([](TaskEditor *t) {
        t->nameEntry()->setText(QStringLiteral("第三名"));
        whenModal<standardSetup>([](standardSetup *k) { k->okButton()->click(); });
        t->nextButton()->click();
    });
    window->onDoubleClick_treeTask();
    EXPECT_EQ(status(), QStringLiteral("“第三名”任务修改成功！"));
    EXPECT_EQ(readTask(id)->kindValues(), QStringList(5, QString()));
    EXPECT_TRUE(row(id)->text(0).contains(QStringLiteral("第三名")));
}

TEST_F(TaskEditorFlowTest, AFailedStoreIsReportedAndACancelReportsNothing) {
    const qint64 id = add({.name = QStringLiteral("任务"), .kind = 5});
    ASSERT_TRUE(setDatabFromSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON task BEGIN "
                                               "SELECT RAISE(ABORT, 'refused'); END"),
                                {}, DB_TASK));
    open();
    focus(id);
    whenModal<TaskEditor>([](TaskEditor *t) { t->modifyButton()->click(); });
    window->onDoubleClick_treeTask();
    EXPECT_EQ(status(), QStringLiteral("任务修改失败！"));

    window->statusLine()->clear();
    OneAnswer yes(questionbox::Answer::Yes);
    whenModal<TaskEditor>([this](TaskEditor *t) {
        pickKind(t->typeBar(), 9, deferrer);
        QTest::mouseClick(t->startEntry(), Qt::LeftButton);
        whenModal<standardSetup>([](standardSetup *k) { k->cancelButton()->click(); });
        t->nextButton()->click();
    });
    window->addNewTask();
    EXPECT_EQ(yes.asked(), 1);
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(taskCount(), 1);
}
