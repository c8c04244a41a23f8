#include "kinds/frame/listpicker.h"
#include "kindtestsupport.h"

#include <QHeaderView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using questionbox::Answer;

ListPicker::Options options() {
    ListPicker::Options o;
    o.systemColumns = {{"序号", 30, PickerSort::Integer},
                       {"名称", 150, PickerSort::Pinyin},
                       {"ID", 50, PickerSort::Integer},
                       {"内存", 80, PickerSort::Integer}};
    o.taskColumns = {{"名称", 150, PickerSort::None}, {"ID", 50, PickerSort::None}};
    o.numbered = true;
    o.taskCells = {0, 1};
    o.texts.added = "已添加@1{}@1个";
    o.texts.alreadyListed = "已在列表中";
    o.texts.noSelection = "请先选择";
    o.texts.deleteTitle = "删除";
    o.texts.deleteQuestion = "确定删除吗？";
    o.texts.deleted = "已删除@1{}@1个";
    o.texts.deleteNoSelection = "请先选择要删除的";
    o.texts.clearTitle = "清空";
    o.texts.clearQuestion = "清空吗？";
    o.texts.cleared = "已清空";
    return o;
}

class ListPickerTest : public ::testing::Test {
protected:
    ListPickerTest()
        : picker(&owner, options(), [this](const QString &text, bool flash) {
              said.append(flash ? "!" + text : text);
          }) {
        picker.setSystemRows({{"30", {"微信", "30", "9000 KB"}},
                              {"4", {"记事本", "4", "12345 KB"}},
                              {"200", {"Zebra", "200", "9000 KB"}},
                              {"1000", {"阿里旺旺", "1000", "800 KB"}}});
        auto *layout = new QVBoxLayout(&owner);
        layout->addWidget(picker.toolbar());
        layout->addWidget(picker.systemTable());
        layout->addWidget(picker.taskTable());
        owner.resize(600, 500);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    QTreeWidget &system() { return *picker.systemTable(); }
    QTreeWidget &task() { return *picker.taskTable(); }
    void select(QTreeWidget &table, const QList<int> &rows) {
        table.clearSelection();
        for (int r : rows)
            table.topLevelItem(r)->setSelected(true);
    }
    QStringList column(int c) {
        QStringList out;
        for (int i = 0; i < system().topLevelItemCount(); ++i)
            out.append(system().topLevelItem(i)->text(c));
        return out;
    }
    void clickHeading(int c) {
        QHeaderView *h = system().header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    }

    QWidget owner;
    QStringList said;
    ListPicker picker;
    ScriptedQuestions questions;
};

} // namespace

// Adding all, or by a filter, always says what it did: nothing to choose from, or how many.
TEST_F(ListPickerTest, AddingAllOrByAFilterIsNeverSilent) {
    const auto none = [](const PickerRow &) { return false; };
    const auto small = [](const PickerRow &r) { return r.cells.value(2) == "800 KB"; };
    picker.addMatching(none);
    picker.addMatching(small);
    picker.addMatching(small);
    picker.addAll();
    picker.setSystemRows({});
    picker.addAll();
    picker.addMatching(small);
    EXPECT_EQ(said, (QStringList{"已添加@10@1个", "已添加@11@1个", "已在列表中", "已添加@13@1个",
                                 "请先选择", "请先选择"}));
}

TEST_F(ListPickerTest, AddsSelectedRowsOnceEachAndSaysHowMany) {
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    picker.addSelected();
    select(system(), {0, 2});
    picker.addSelected();
    select(system(), {2, 3});
    picker.addSelected();
    select(system(), {3});
    picker.addSelected();
    // A double-click adds too.
    const QPoint second = system().visualItemRect(system().topLevelItem(1)).center();
    QTest::mouseClick(system().viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(system().viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(said, (QStringList{"请先选择", "已添加@12@1个", "已添加@11@1个", "已在列表中",
                                 "已添加@11@1个"}));
    EXPECT_EQ(picker.taskRows(), (QList<PickerRow>{{"30", {"微信", "30"}},
                                                   {"200", {"Zebra", "200"}},
                                                   {"1000", {"阿里旺旺", "1000"}},
                                                   {"4", {"记事本", "4"}}}));
    // Entries without a key stand on their own.
    EXPECT_TRUE(picker.addTaskRow({"", {"a.exe", ""}}));
    EXPECT_TRUE(picker.addTaskRow({"", {"a.exe", ""}}));
    EXPECT_FALSE(picker.addTaskRow({"30", {"别的", "30"}}));
    EXPECT_EQ(task().topLevelItemCount(), 6);
}

TEST_F(ListPickerTest, AddAllAndFilteredAdd) {
    picker.addMatching([](const PickerRow &r) { return r.cells.value(2) == "9000 KB"; });
    EXPECT_EQ(task().topLevelItemCount(), 2);
    picker.addAll();
    EXPECT_EQ(task().topLevelItemCount(), 4);
    EXPECT_EQ(said, (QStringList{"已添加@12@1个", "已添加@12@1个"}));
}

TEST_F(ListPickerTest, DeleteAndClearAskFirst) {
    picker.addAll();
    said.clear();
    picker.deleteSelected();
    select(task(), {0, 2});
    questions.answer(Answer::No);
    picker.deleteSelected();
    EXPECT_EQ(task().topLevelItemCount(), 4);
    questions.answer(Answer::Yes);
    picker.deleteSelected();
    EXPECT_EQ(task().topLevelItemCount(), 2);
    // Clearing needs no selection.
    task().clearSelection();
    questions.answer(Answer::No);
    picker.clearTask();
    EXPECT_EQ(task().topLevelItemCount(), 2);
    questions.answer(Answer::Yes);
    picker.clearTask();
    EXPECT_EQ(task().topLevelItemCount(), 0);
    EXPECT_EQ(said, (QStringList{"!请先选择要删除的", "已删除@12@1个", "已清空"}));
    ASSERT_EQ(questions.asked().size(), 4);
    EXPECT_EQ(questions.asked()[0].text, "确定删除吗？");
    EXPECT_EQ(questions.asked()[3].title, "清空");
}

TEST_F(ListPickerTest, DoubleClickOnATaskEntryJumpsToItsSystemRow) {
    picker.addAll();
    picker.addTaskRow({"", {"不在列表", ""}});
    const QPoint fourth = task().visualItemRect(task().topLevelItem(3)).center();
    QTest::mouseClick(task().viewport(), Qt::LeftButton, {}, fourth);
    QTest::mouseDClick(task().viewport(), Qt::LeftButton, {}, fourth);
    ASSERT_NE(system().currentItem(), nullptr);
    EXPECT_EQ(system().currentItem()->text(1), "阿里旺旺");
    EXPECT_EQ(system().selectedItems().size(), 1);
    // Without a system row nothing moves.
    picker.jumpToSystem(task().topLevelItem(4));
    EXPECT_EQ(system().currentItem()->text(1), "阿里旺旺");
}

TEST_F(ListPickerTest, HeadingsSortByNumberOrPinyinAndTurnAround) {
    struct Step {
        int column;
        QStringList names;
        QString said;
    } steps[] = {
        // Equal memory: ordered by key as text ("200" before "30"), the same way round.
        {3, {"阿里旺旺", "Zebra", "微信", "记事本"}, "已将“@2内存@2”列按@1升序@1重排。"},
        {3, {"记事本", "微信", "Zebra", "阿里旺旺"}, "已将“@2内存@2”列按@1降序@1重排。"},
        {2, {"记事本", "微信", "Zebra", "阿里旺旺"}, "已将“@2ID@2”列按@1升序@1重排。"},
        {1, {"Zebra", "阿里旺旺", "记事本", "微信"}, "已将“@2名称@2”列按@1升序@1重排。"},
        {1, {"微信", "记事本", "阿里旺旺", "Zebra"}, "已将“@2名称@2”列按@1降序@1重排。"},
    };
    for (const Step &s : steps) {
        said.clear();
        clickHeading(s.column);
        EXPECT_EQ(column(1), s.names) << s.column;
        EXPECT_EQ(said, QStringList{s.said});
    }
    // Rows keep their keys: a jump still finds them.
    picker.addAll();
    picker.jumpToSystem(task().topLevelItem(0));
    EXPECT_EQ(system().currentItem()->text(2), task().topLevelItem(0)->text(1));
}

TEST_F(ListPickerTest, SummariesAndChecks) {
    auto name = [](const PickerRow &r) { return r.cells.value(0); };
    questions.answer(Answer::Ok);
    questions.answer(Answer::Ok);
    EXPECT_EQ(picker.summary(name, "等{}个"), "");
    EXPECT_FALSE(picker.requireEntries("选择", "请先添加！"));
    select(system(), {1});
    picker.addSelected();
    EXPECT_EQ(picker.summary(name, "等{}个", "所有项"), "〖记事本〗");
    EXPECT_TRUE(picker.requireEntries("选择", "请先添加！"));
    select(system(), {0, 2});
    picker.addSelected();
    EXPECT_EQ(picker.summary(name, "等{}个", "所有项"), "〖记事本等3个〗");
    picker.addAll();
    EXPECT_EQ(picker.summary(name, "等{}个", "所有项"), "〖所有项〗");
    EXPECT_EQ(picker.summary(name, "等{}个"), "〖记事本等4个〗");
    EXPECT_TRUE(picker.requireNames("名称", "名称不能为空！"));
    picker.addTaskRow({"", {" ", ""}});
    EXPECT_FALSE(picker.requireNames("名称", "名称不能为空！"));
    ASSERT_EQ(questions.asked().size(), 2);
    EXPECT_EQ(questions.asked()[0].text, "请先添加！");
    EXPECT_EQ(questions.asked()[0].icon, questionbox::Icon::Warning);
    EXPECT_EQ(questions.asked()[1].text, "名称不能为空！");
}

TEST_F(ListPickerTest, TheItemTipFollowsThePointerFromRowToRow) {
    QStringList asked;
    picker.setItemTip(
        [&](const PickerRow &row) {
            asked.append(row.key);
            return "名称：@1" + row.cells.value(0) + "@1";
        },
        8);
    auto tipText = [&]() -> QString {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &owner)
                for (QTextEdit *t : w->findChildren<QTextEdit *>())
                    return t->toPlainText();
        return QString();
    };
    QWidget *viewport = system().viewport();
    auto rowCentre = [&](int r) {
        return system().visualItemRect(system().topLevelItem(r)).center();
    };
    QTest::mouseMove(viewport, rowCentre(0));
    EXPECT_EQ(tipText(), "名称：微信");
    QTest::mouseMove(viewport, rowCentre(0) + QPoint(3, 0));
    QTest::mouseMove(viewport, rowCentre(2));
    EXPECT_EQ(tipText(), "名称：Zebra");
    EXPECT_EQ(asked, (QStringList{"30", "200"}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(tipText(), "");
}
