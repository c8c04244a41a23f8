#include "core/taskstore.h"
#include "editor/createtask.h"
#include "editor/setbuttonresult.h"
#include "editor/tasktypebar.h"
#include "fakes/fakebundle.h"
#include "fakes/manualclock.h"
#include "support/accesscheck.h"
#include "support/temphome.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using TaskEditor = taskeditor::createTask;

namespace {

class EditorAccessTest : public HomeTest {
protected:
    ManualClock clock;
    FakeServices fakes;
    Services services = fakes.services(&clock);

    qint64 addMain() {
        qint64 id = 0;
        EXPECT_TRUE(createTask({"主任务", 0, 13, "描述", clock.wallNow() + 3600, 0, 1, 0, "", "",
                                "", 1, "c", "p1", "p2", "p3", "o"},
                               &id));
        return id;
    }
};

} // namespace

TEST_F(EditorAccessTest, EveryControlOfTheTaskEditorHasItsOwnName) {
    const qint64 parent = addMain();
    for (const qint64 parentId : {qint64(0), parent}) {
        SCOPED_TRACE(parentId == 0 ? "main task" : "sub-task");
        TaskEditor editor(nullptr, services, parentId);
        editor.setVisible(true);
        const QStringList faults = accessibilityFaults(&editor);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(EditorAccessTest, EveryControlOfTheAnswerChooserHasItsOwnName) {
    qint64 parent = 0;
    ASSERT_TRUE(createTask({"提问", 0, 31, "描述", clock.wallNow() + 3600, 0, 1, 0, "", "", "", 1,
                            "今天开会吗？", "p1", "p2", "p3", "o"},
                           &parent));
    taskeditor::setButtonResult chooser(nullptr, parent);
    chooser.setVisible(true);
    ASSERT_FALSE(chooser.choiceButtons().isEmpty());
    const QStringList faults = accessibilityFaults(&chooser);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The kind is picked with the keyboard alone: Tab reaches the picker, Space opens its list, the
// arrows move, Enter chooses; the picker is then read as the chosen kind.
TEST_F(EditorAccessTest, TheKindIsPickedWithTheKeyboardAndReadAsTheChosenKind) {
    int calls = 0;
    QWidget owner;
    auto *bar = new taskeditor::TaskTypeBar(&owner, [&] { ++calls; });
    owner.show();
    QApplication::setActiveWindow(&owner);
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar->hasFocus()) << "the picker takes the keyboard's focus";
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), taskeditor::STR_TASK_TYPE_PROMPT);

    for (const Qt::Key opener : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(bar, opener);
        ASSERT_NE(bar->popup(), nullptr) << "the key opens the list";
        QTest::keyClick(bar->popup(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->popup() == nullptr; }));
    }
    QTest::keyClick(bar, Qt::Key_Down, Qt::AltModifier);
    taskeditor::taskType *list = bar->popup();
    ASSERT_NE(list, nullptr);
    QTreeWidget *rows = list->list();
    QTreeWidgetItem *start = rows->currentItem();
    ASSERT_NE(start, nullptr);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Down);
    const int wanted = rows->indexOfTopLevelItem(rows->currentItem());
    EXPECT_EQ(wanted, rows->indexOfTopLevelItem(start) + 2);
    const QString wantedText = rows->currentItem()->text(0).trimmed();
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; })) << "Enter chose the kind";
    EXPECT_EQ(bar->shownText().trimmed(), wantedText);
    EXPECT_EQ(face->text(QAccessible::Name), wantedText);
}
