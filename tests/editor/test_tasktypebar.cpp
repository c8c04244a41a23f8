#include "editor/tasktypebar.h"

#include "core/catalogue.h"
#include "editor/editortestsupport.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

using taskeditor::TaskTypeBar;

namespace {

struct PickerTest : HomeTest {
    ManualDeferrer deferrer;
    QWidget owner;
    int callbacks = 0;
    TaskTypeBar *bar = new TaskTypeBar(
        &owner, [this] { ++callbacks; }, -1, 180, 8);

    PickerTest() { owner.show(); }
    QColor textColor() const {
        return bar->textLabel()->palette().color(bar->textLabel()->foregroundRole());
    }
};

int kindOfRow(const QTreeWidgetItem *row) {
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        if (row->text(0) == QStringLiteral("  ") + kindLongName(kind))
            return kind;
    }
    return -1;
}

} // namespace

TEST_F(PickerTest, ListsEveryKindInDisplayOrderFromTwelveToThirtyFive) {
    EXPECT_EQ(bar->task_type(), -1);
    EXPECT_EQ(bar->shownText(), QStringLiteral("  请选择任务类型"));
    EXPECT_EQ(textColor(), QColor(QStringLiteral("#BBBBBB")));
    bar->openList();
    ASSERT_NE(bar->popup(), nullptr);
    QTreeWidget *list = bar->popup()->list();
    ASSERT_EQ(list->topLevelItemCount(), INT_TASK_TYPE_COUNT);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("  播放蜂鸣声"));
    const QList<int> firstKinds = {12, 0, 1, 2, 3, 4};
    for (int i = 0; i < firstKinds.size(); ++i)
        EXPECT_EQ(kindOfRow(list->topLevelItem(i)), firstKinds[i]) << i;
    // Every row in the catalogue's display order, down to the kind ranked last (35 of the
    // documented kinds).
    for (int i = 0; i < INT_TASK_TYPE_COUNT; ++i)
        EXPECT_EQ(kindOfRow(list->topLevelItem(i)), kindsInDisplayOrder()[i]) << i;
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    // Placed under the field, as wide as it and eight rows of 23 pixels high.
    EXPECT_EQ(bar->popup()->geometry().topLeft(), bar->mapToGlobal(QPoint(0, bar->height())));
    EXPECT_EQ(bar->popup()->size(), QSize(180, 8 * 23));
}

TEST_F(PickerTest, ChoosingShowsTheLongNameAndCallsBackAfterTheListClosed) {
    bar->openList();
    QTreeWidget *list = bar->popup()->list();
    QTreeWidgetItem *row = bar->popup()->rowOf(29);
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    EXPECT_EQ(bar->task_type(), 29);
    EXPECT_EQ(bar->shownText(), QStringLiteral("  提示信息[确定]"));
    EXPECT_EQ(textColor(), QColor(Qt::black));
    // A second click before the list closes chooses nothing more.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(bar->task_type(), 29);
    EXPECT_EQ(callbacks, 0);
    deferrer.advance(149);
    EXPECT_NE(bar->popup(), nullptr);
    deferrer.advance(1);
    EXPECT_EQ(callbacks, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->popup(), nullptr);

    // Reopening shows the kind chosen before.
    bar->openList();
    ASSERT_NE(bar->popup(), nullptr);
    EXPECT_EQ(bar->popup()->list()->currentItem(), bar->popup()->rowOf(29));
    EXPECT_TRUE(bar->popup()->rowOf(29)->isSelected());
}

TEST_F(PickerTest, EscapeAndAClickBelowTheRowsChooseNothing) {
    pickKind(bar, 5, deferrer);
    ASSERT_EQ(callbacks, 1);
    bar->openList();
    QTreeWidget *list = bar->popup()->list();
    // Taller than all rows, so that there is room under the last one.
    bar->popup()->resize(180, 60 * 23);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, list->viewport()->height() - 2));
    deferrer.advance(1000);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(bar->task_type(), 5);

    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->popup(), nullptr);
    EXPECT_EQ(bar->task_type(), 5);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PickerTest, LeavingTheListClosesIt) {
    bar->openList();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar->popup(), &leave);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->popup(), nullptr);
    EXPECT_EQ(bar->task_type(), -1);
}

TEST_F(PickerTest, BuiltWithAKindShowsItsShortNameAndDoesNotOpen) {
    auto *fixed = new TaskTypeBar(
        &owner, [this] { ++callbacks; }, 5);
    EXPECT_EQ(fixed->task_type(), 5);
    EXPECT_EQ(fixed->shownText(), QStringLiteral("  屏保"));
    EXPECT_FALSE(fixed->isEnable());
    QTest::mouseClick(fixed, Qt::LeftButton);
    EXPECT_EQ(fixed->popup(), nullptr);
    fixed->setStatus(true);
    QTest::mouseClick(fixed, Qt::LeftButton);
    EXPECT_NE(fixed->popup(), nullptr);
}

TEST_F(PickerTest, SelectingInCodeShowsTheLongNameWithoutCallingBack) {
    bar->onSeletedType(13);
    EXPECT_EQ(bar->task_type(), 13);
    EXPECT_EQ(bar->shownText(), QStringLiteral("  打开文件"));
    EXPECT_EQ(callbacks, 0);
}
