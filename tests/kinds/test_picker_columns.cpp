// The system tables of the picker editors open with every heading and cell readable inside the
// table, and their main column follows the window.

#include "core/catalogue.h"
#include "fakes/fakebundle.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/frame/listpicker.h"
#include "kinds/recyclebin/recyclebineditor.h"
#include "kindtestsupport.h"
#include "support/temphome.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr qint64 GB = 1073741824;

class PickerColumns : public HomeTest {
protected:
    PickerColumns() {
        // Linux-sized cells: seven-digit PIDs, long titles, interface names, mount points.
        fakes.processes.add({"gnome-session-binary", "4194301",
                             "Vellorin — 创建任务——结束进程 — 一个很长很长的窗口标题", 1234567,
                             QString()});
        fakes.processes.add({"bash", "4194302", "", 900, QString()});
        fakes.network.add({{"enx00e04c680123", true, true},
                           QStringLiteral("192.168.100.200"),
                           AdapterOther{"00:e0:4c:68:01:23", false, "USB Ethernet"}});
        fakes.network.add({{"wlp0s20f3", true, false},
                           QStringLiteral(""),
                           AdapterOther{"9c:b6:d0:12:34:56", true, "Intel Wireless"}});
        fakes.drives.drives = {{"本地固定磁盘", "/", "ext4", QString::number(20 * GB), "12",
                                QString::number(100 * GB), "nvme0n1p2"},
                               {"本地固定磁盘", "/media/user/备份盘", "btrfs", QString::number(GB),
                                "12", QString::number(2000 * GB), "备份盘"}};
        services = fakes.services();
    }
    ~PickerColumns() override { setupRecycleBin::joinWorkers(); }

    FakeServices fakes;
    Services services;
};

int visibleSum(const QHeaderView *h, int except = -1) {
    int sum = 0;
    for (int i = 0; i < h->count(); ++i)
        if (!h->isSectionHidden(i) && i != except)
            sum += h->sectionSize(i);
    return sum;
}

int columnOf(const QTreeWidget *table, const QString &heading) {
    for (int i = 0; i < table->columnCount(); ++i)
        if (table->headerItem()->text(i) == heading)
            return i;
    return -1;
}

// The width the widest cell of the column asks for.
int contentWidth(const QTreeWidget *table, int column) {
    return static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column);
}

} // namespace

TEST_F(PickerColumns, HeadingsAndCellsFitAtOpenAndTheMainColumnFollowsTheWindow) {
    const struct {
        int kind;
        const char *main;
        QList<int> givenWidths;
    } editors[] = {
        {kinds::KillByName, "窗口标题", {30, 150, 50, 200, 80}},
        {kinds::WindowState, "窗口标题", {30, 150, 50, 200, 80}},
        {kinds::NetworkOff, "网络连接名称", {220, 100, 120, 40, 40}},
        {kinds::EmptyRecycleBin, "驱动器", {150, 40, 60, 90, 90, 50, 150}},
    };
    for (const auto &c : editors) {
        SCOPED_TRACE(c.kind);
        TaskValues basic = basicValues(c.kind, 2e9);
        std::unique_ptr<KindEditorFrame> editor =
            makeKindEditor(KindEditorContext{nullptr, 0, basic, 8, services});
        ASSERT_TRUE(editor);
        auto *picker = editor->findChild<ListPicker *>();
        ASSERT_TRUE(picker);
        driveModal(*editor, [&] {
            QTreeWidget *table = picker->systemTable();
            QHeaderView *h = table->header();
            ASSERT_GT(table->topLevelItemCount(), 1);
            const int main = columnOf(table, QString::fromUtf8(c.main));
            ASSERT_GE(main, 0);
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString heading = table->headerItem()->text(i);
                SCOPED_TRACE(heading.toStdString());
                EXPECT_EQ(h->sectionResizeMode(i), QHeaderView::Interactive)
                    << "the user can drag every border";
                EXPECT_GE(h->sectionSize(i), c.givenWidths.value(i));
                EXPECT_GE(h->sectionSize(i), h->fontMetrics().horizontalAdvance(heading) + margin);
                if (i != main) {
                    EXPECT_GE(h->sectionSize(i), contentWidth(table, i)) << "a cell is cut";
                }
            }
            EXPECT_LE(table->geometry().right(), table->parentWidget()->rect().right())
                << "the table runs past its frame";
            const int viewport = table->viewport()->width();
            EXPECT_LE(visibleSum(h), viewport) << "no scrolling sideways at the opening size";
            EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
            const QTreeWidget *task = picker->taskTable();
            EXPECT_LE(visibleSum(task->header()), task->viewport()->width()) << "task list";

            // Wider: the main column takes the room, the others keep their widths.
            QList<int> before;
            for (int i = 0; i < h->count(); ++i)
                before.append(h->sectionSize(i));
            editor->resize(editor->size() + QSize(200, 0));
            QApplication::processEvents();
            ASSERT_GT(table->viewport()->width(), viewport);
            EXPECT_EQ(h->sectionSize(main) - before[main], table->viewport()->width() - viewport);
            EXPECT_EQ(visibleSum(h), table->viewport()->width());
            for (int i = 0; i < h->count(); ++i) {
                if (i != main && !h->isSectionHidden(i)) {
                    EXPECT_EQ(h->sectionSize(i), before[i]) << i;
                }
            }

            // A border dragged by the user stays; the main column gives up the room.
            const int other = main == 0 ? 1 : 0;
            const int dragged = h->sectionSize(other) + 40;
            h->resizeSection(other, dragged);
            EXPECT_EQ(h->sectionSize(other), dragged);
            EXPECT_EQ(visibleSum(h), table->viewport()->width());
            editor->done(0);
        });
    }
}
