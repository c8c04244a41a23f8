#include "apptest.h"

#include "core/helpers.h"
#include "core/programfolder.h"
#include "core/storedvalues.h"
#include "widgets/imageload.h"

#include <QFile>
#include <QTest>

namespace {

constexpr qint64 CHAIN_LEVELS = 30000;

class DeepTreeTest : public MainWindowTest {
protected:
    // Task 1 is a main task, each task n + 1 a sub-task of task n.
    void storeChain(qint64 levels) {
        ASSERT_TRUE(setDatabFromSQL(
            QStringLiteral("INSERT INTO task (id, name, parent, type, describe, start_time, "
                           "period, timec, after_time, result, beep, note, status) WITH "
                           "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           "?) SELECT i, 'L' || i, i - 1, 13, '', ?, 0, 1, 0, '', '', '', 1 FROM "
                           "n"),
            {levels, t0 + 3600}, DB_TASK));
    }
    // The task at level n (the main task is level 0).
    QTreeWidgetItem *atLevel(int level) const { return row(level + 1); }
    static QString diagLog() {
        QFile f(programfolder::dataFile(QStringLiteral("diag.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(DeepTreeTest, AChainOf30000LevelsStartsFoldedBelowTheLimitAndStaysSafeByHand) {
    storeChain(CHAIN_LEVELS);
    open();
    window->start();
    QCoreApplication::processEvents();
    QTreeWidget *tree = window->taskTree();
    tree->doItemsLayout();

    ASSERT_NE(row(CHAIN_LEVELS), nullptr);
    EXPECT_TRUE(atLevel(INT_MAX_EXPANDED_LEVELS - 1)->isExpanded());
    EXPECT_FALSE(atLevel(INT_MAX_EXPANDED_LEVELS)->isExpanded());
    EXPECT_TRUE(diagLog().contains(
        QStringLiteral("task tree: 30000 levels deep; levels below 100 stay folded")));

    // By hand: the row below the limit, "*" on the main task, and scrolling to the deepest row.
    atLevel(INT_MAX_EXPANDED_LEVELS)->setExpanded(true);
    EXPECT_FALSE(atLevel(INT_MAX_EXPANDED_LEVELS)->isExpanded());
    EXPECT_EQ(status(), QStringLiteral("任务层级过深，第100层以下的子任务不再展开"));
    tree->setCurrentItem(atLevel(0));
    QTest::keyClick(tree, Qt::Key_Asterisk);
    window->selectTask(CHAIN_LEVELS);
    tree->doItemsLayout();
    QCoreApplication::processEvents();
    EXPECT_FALSE(atLevel(INT_MAX_EXPANDED_LEVELS)->isExpanded());
    EXPECT_FALSE(atLevel(CHAIN_LEVELS - 2)->isExpanded());
    EXPECT_TRUE(atLevel(INT_MAX_EXPANDED_LEVELS - 1)->isExpanded());

    // Rebuilding and closing take the deep rows down again.
    window->refreshTask();
    EXPECT_NE(row(CHAIN_LEVELS), nullptr);
    window.reset();
}

TEST_F(DeepTreeTest, DamagedRowsShowTheUnknownPictureAndTimesInRange) {
    struct Stored {
        qint64 id;
        QVariant type;
        QVariant startTime;
    };
    const QList<Stored> rows = {{1, QStringLiteral("abc"), t0 + 60},
                                {2, qint64(4294967320LL), t0 + 120},
                                {3, QVariant(), t0 + 180},
                                {4, 13, 1e300}};
    for (const Stored &r : rows)
        ASSERT_TRUE(setDatabFromSQL(
            QStringLiteral("INSERT INTO task (id, name, parent, type, start_time, status) "
                           "VALUES (?, 'x', 0, ?, ?, 1)"),
            {r.id, r.type, r.startTime}, DB_TASK));
    open();
    const QImage unknown = loadImage(QStringLiteral("unknow.png"), 20, 20)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(unknown.isNull());
    const auto shownPicture = [this](qint64 id) {
        return row(id)->icon(0).pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(shownPicture(1), unknown);
    EXPECT_EQ(shownPicture(2), unknown);
    EXPECT_EQ(shownPicture(3), unknown);
    EXPECT_NE(shownPicture(4), unknown);
    // A start time past any date is shown as the last day kept, and the task as not expired.
    EXPECT_EQ(row(4)->text(2), getDatetime_string(MAX_STORED_TIME));
    EXPECT_EQ(row(4)->text(5), QStringLiteral("启用"));
}

} // namespace
