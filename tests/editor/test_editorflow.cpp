#include "editor/createtask.h"

#include "core/database.h"
#include "core/helpers.h"
#include "editor/editortestsupport.h"
#include "fakes/manualclock.h"
#include "kinds/power/powereditor.h"
#include "widgets/datetimetext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

// The task editor with the kind editors it really opens.
using TaskEditor = taskeditor::createTask;

namespace {

const double NOW = localEpoch(2032, 6, 7, 8, 9, 10);

struct EditorFlowTest : HomeTest {
    ManualDeferrer deferrer;
    ManualClock clock{NOW};
    FakeSound desktop;
    Services services;

    EditorFlowTest() {
        services.clock = &clock;
        services.sound = &desktop;
    }
    static qint64 taskCount() {
        return getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK)
            .rows.value(0)
            .value(0)
            .toLongLong();
    }
};

} // namespace

TEST_F(EditorFlowTest, AMuteTaskIsCreatedThroughItsKindEditor) {
    TaskEditor editor(nullptr, services);
    int openedKind = -1;
    whenModal<TaskEditor>([&](TaskEditor *t) {
        pickKind(t->typeBar(), 2, deferrer);
        QTest::mouseClick(t->startEntry(), Qt::LeftButton);
        t->noteBox()->setPlainText(QStringLiteral("夜里"));
        whenModal<standardSetup>([&](standardSetup *k) {
            openedKind = k->kind();
            EXPECT_EQ(k->okButton()->text(), QStringLiteral("创建任务"));
            k->okButton()->click();
        });
        t->nextButton()->click();
    });
    editor.show();
    EXPECT_EQ(openedKind, 2);
    EXPECT_TRUE(editor.isOK());
    EXPECT_TRUE(editor.isSuccess());
    EXPECT_EQ(editor.taskName(), QStringLiteral("静音"));
    ASSERT_EQ(taskCount(), 1);
    EXPECT_EQ(readTask(1)->toValues(), newMuteTaskRow(NOW + 3600, QStringLiteral("夜里")));
}

TEST_F(EditorFlowTest, MoreInformationRewritesTheRowThroughTheKindEditor) {
    const qint64 id = storeTask(QStringLiteral("屏保"), 0, 5, NOW);
    TaskEditor editor(nullptr, services, 0, id);
    whenModal<TaskEditor>([&](TaskEditor *t) {
        t->nameEntry()->setText(QStringLiteral("午间屏保"));
        whenModal<standardSetup>([&](standardSetup *k) {
            EXPECT_EQ(k->okButton()->text(), QStringLiteral("修改任务"));
            k->okButton()->click();
        });
        t->nextButton()->click();
    });
    editor.show();
    EXPECT_TRUE(editor.isOK());
    EXPECT_TRUE(editor.isSuccess());
    EXPECT_EQ(editor.taskName(), QStringLiteral("午间屏保"));
    const std::optional<TaskRow> row = readTask(id);
    EXPECT_EQ(row->name, QStringLiteral("午间屏保"));
    EXPECT_EQ(row->start_time, NOW);
    // The power kinds have no values of their own: the kind editor writes them empty.
    EXPECT_EQ(row->kindValues(), QStringList(5, QString()));
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(EditorFlowTest, AbandoningTheKindEditorAbandonsTheTask) {
    TaskEditor editor(nullptr, services);
    int questions = 0;
    whenModal<TaskEditor>([&](TaskEditor *t) {
        pickKind(t->typeBar(), 7, deferrer);
        QTest::mouseClick(t->startEntry(), Qt::LeftButton);
        whenModal<standardSetup>([&](standardSetup *k) {
            {
                OneAnswer no(questionbox::Answer::No);
                k->cancelButton()->click();
                questions += no.asked();
            }
            EXPECT_TRUE(k->isVisible());
            OneAnswer yes(questionbox::Answer::Yes);
            k->cancelButton()->click();
            questions += yes.asked();
        });
        t->nextButton()->click();
    });
    editor.show();
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(editor.isOK());
    EXPECT_FALSE(editor.isSuccess());
    EXPECT_EQ(taskCount(), 0);
}
