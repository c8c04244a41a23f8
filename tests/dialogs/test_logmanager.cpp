#include "core/catalogue.h"
#include "core/database.h"
#include "core/helpers.h"
#include "support/temphome.h"
#include "support/waitfor.h"
#include "widgets/questionbox.h"
#include "widgets/tooltip.h"
#include "dialogs/logmanager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <condition_variable>
#include <mutex>

namespace {

constexpr double BASE_TIME = 1700000000.0;

// Answers the log manager's questions in order and remembers them as "title|text".
class ScriptedAsker {
public:
    void queue(std::initializer_list<questionbox::Answer> answers) {
        for (questionbox::Answer a : answers)
            m_script.answer(a);
    }
    QStringList asked() const {
        QStringList out;
        for (const questionbox::Asked &q : m_script.asked())
            out.append(q.title + QLatin1Char('|') + q.text);
        return out;
    }

private:
    questionbox::Script m_script;
};

// Run log row i: task i, name "任务i", one second after row i-1; odd rows failed.
void addRunRows(int count, int first = 0) {
    for (int i = first; i < first + count; ++i) {
        ASSERT_TRUE(setDatabFromSQL(
            "INSERT INTO logs (task_id, task_type, name, time, status) VALUES (?, ?, ?, ?, ?)",
            {i, i % INT_TASK_TYPE_COUNT, QStringLiteral("任务%1").arg(i), BASE_TIME + i, i % 2},
            DB_LOGS));
    }
}

void addErrorRows(int count) {
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(
            setDatabFromSQL("INSERT INTO err_logs (task_id, task_type, name, describe, "
                            "time) VALUES (?, ?, ?, ?, ?)",
                            {100 + i, 13, QStringLiteral("出错%1").arg(i),
                             QStringLiteral("【打开文件】文件不存在：%1").arg(i), BASE_TIME + i},
                            DB_LOGS));
    }
}

qint64 rowsIn(const char *table) {
    return getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, DB_LOGS)
        .rows.value(0)
        .value(0)
        .toLongLong();
}

// The task ids a table shows, top to bottom.
QList<int> shownTasks(const QTreeWidget *tree) {
    QList<int> ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QString text = tree->topLevelItem(i)->text(0);
        const qsizetype open = text.lastIndexOf('(');
        ids.append(text.mid(open + 1, text.size() - open - 2).toInt());
    }
    return ids;
}

QList<int> range(int from, int downTo) {
    QList<int> out;
    for (int i = from; i >= downTo; --i)
        out.append(i);
    return out;
}

class LogManagerTest : public HomeTest {
protected:
    std::unique_ptr<logManager> open() {
        auto w = std::make_unique<logManager>(nullptr, 8);
        EXPECT_TRUE(waitFor([&] { return w->isReady(); }));
        return w;
    }
    static void click(logManager &w, LogTable t, logManager::Button b) { w.button(t, b)->click(); }
    static void typePage(logManager &w, LogTable t, const QString &text) {
        QLineEdit *entry = w.pageEntry(t);
        entry->setText(text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    static QString status(const logManager &w) { return w.statusLine()->toPlainText(); }

    ScriptedAsker asker;
};

TEST_F(LogManagerTest, OpensWithBothReportsAndTheNewestRowsFirst) {
    addRunRows(45);
    addErrorRows(3);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("记录管理"));
    const QTreeWidget *run = w->table(LogTable::Run);
    EXPECT_EQ(shownTasks(run), range(44, 25));
    // The error report counts err_logs and is appended to the run log's.
    EXPECT_EQ(status(*w), QStringLiteral("总共有45条执行记录，当前第1页，有20条记录。"
                                         "总共有3条错误记录，当前第1页，有3条记录。"));

    const QTreeWidgetItem *top = run->topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral(" 任务44(44)"));
    EXPECT_EQ(top->text(1), kindLongName(44 % INT_TASK_TYPE_COUNT));
    EXPECT_EQ(top->text(2), getDatetime_string(BASE_TIME + 44));
    EXPECT_EQ(top->text(3), QStringLiteral("正常"));
    EXPECT_EQ(run->topLevelItem(1)->text(3), QStringLiteral("异常"));
    EXPECT_FALSE(top->icon(0).isNull());

    const QTreeWidget *err = w->table(LogTable::Error);
    ASSERT_EQ(err->topLevelItemCount(), 3);
    EXPECT_EQ(err->topLevelItem(0)->text(0), QStringLiteral(" 出错2(102)"));
    EXPECT_EQ(err->topLevelItem(0)->text(1), kindLongName(13));
    EXPECT_EQ(err->topLevelItem(0)->text(3), QStringLiteral("【打开文件】文件不存在：2"));
    EXPECT_EQ(err->headerItem()->text(3), QStringLiteral("原因"));
}

// The run table fills its frame down to the last button of its column: no empty band under it.
TEST_F(LogManagerTest, TheRunTableReachesTheBottomOfItsFrame) {
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QTreeWidget *run = w->table(LogTable::Run);
    const QWidget *lowest = w->button(LogTable::Run, logManager::Button::PageDown);
    EXPECT_GE(run->geometry().bottom(), lowest->geometry().bottom())
        << run->geometry().bottom() << " < " << lowest->geometry().bottom();
}

TEST_F(LogManagerTest, PagesOfTwentyTwentyAndFiveAndNoFurther) {
    addRunRows(45);
    auto w = open();
    const QTreeWidget *run = w->table(LogTable::Run);
    click(*w, LogTable::Run, logManager::Button::PageDown);
    EXPECT_EQ(shownTasks(run), range(24, 5));
    click(*w, LogTable::Run, logManager::Button::PageDown);
    EXPECT_EQ(shownTasks(run), range(4, 0));
    EXPECT_EQ(status(*w), QStringLiteral("总共有45条执行记录，当前第3页，有5条记录。"));
    click(*w, LogTable::Run, logManager::Button::PageDown);
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("3"));
    EXPECT_EQ(shownTasks(run), range(4, 0));

    click(*w, LogTable::Run, logManager::Button::PageUp);
    EXPECT_EQ(shownTasks(run), range(24, 5));
    click(*w, LogTable::Run, logManager::Button::PageUp);
    click(*w, LogTable::Run, logManager::Button::PageUp);
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("1"));
    EXPECT_EQ(shownTasks(run), range(44, 25));
    // The other table keeps its own page.
    EXPECT_EQ(w->pageEntry(LogTable::Error)->text(), QStringLiteral("1"));
}

TEST_F(LogManagerTest, ThePageEntryClampsAndReadsLettersAsOne) {
    addRunRows(45);
    auto w = open();
    struct Case {
        const char *typed;
        const char *shown;
        int newest; // task id of the first row of the page
    };
    const Case cases[] = {
        {"9", "3", 4}, {"2", "2", 24}, {"0", "1", 44}, {"-4", "1", 44},
        {"3", "3", 4}, {"x", "1", 44}, {"2", "2", 24}, {"", "1", 44},
    };
    for (const Case &c : cases) {
        typePage(*w, LogTable::Run, c.typed);
        EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QString(c.shown)) << c.typed;
        EXPECT_EQ(shownTasks(w->table(LogTable::Run)).value(0), c.newest) << c.typed;
    }
    // A letter and refresh: page 1, and 1 in the entry.
    click(*w, LogTable::Run, logManager::Button::PageDown);
    w->pageEntry(LogTable::Run)->setText("ab");
    click(*w, LogTable::Run, logManager::Button::Refresh);
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("1"));
    EXPECT_EQ(status(*w), QStringLiteral("总共有45条执行记录，当前第1页，有20条记录。"));
    // Page up with no number in the entry does nothing.
    w->pageEntry(LogTable::Run)->setText("ab");
    click(*w, LogTable::Run, logManager::Button::PageUp);
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("ab"));
}

TEST_F(LogManagerTest, LastPageIsTheRowsOverTwentyRoundedUpAndAtLeastOne) {
    const std::pair<qint64, qint64> cases[] = {{0, 1}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {45, 3}};
    for (const auto &[rows, last] : cases)
        EXPECT_EQ(lastLogPage(rows), last) << rows;

    addRunRows(40);
    auto w = open();
    click(*w, LogTable::Run, logManager::Button::PageDown);
    click(*w, LogTable::Run, logManager::Button::PageDown);
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("2"));
    typePage(*w, LogTable::Run, "9");
    EXPECT_EQ(w->pageEntry(LogTable::Run)->text(), QStringLiteral("2"));
    EXPECT_EQ(shownTasks(w->table(LogTable::Run)), range(19, 0));
}

TEST_F(LogManagerTest, AnEmptyLogReportsZeroRowsOnPageOne) {
    auto w = open();
    EXPECT_EQ(status(*w), QStringLiteral("总共有0条执行记录，当前第1页，有0条记录。"
                                         "总共有0条错误记录，当前第1页，有0条记录。"));
    typePage(*w, LogTable::Error, "5");
    EXPECT_EQ(w->pageEntry(LogTable::Error)->text(), QStringLiteral("1"));
}

// Pages read from either end of the log give the same rows as reading it through, rows of
// the same time included.
TEST_F(LogManagerTest, EveryPageIsItsSliceOfTheWholeLog) {
    addRunRows(30);
    // Seven more rows sharing one time stamp.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(setDatabFromSQL("INSERT INTO logs (task_id, task_type, name, time, status) "
                                    "VALUES (?, 0, 'same', ?, 0)",
                                    {200 + i, BASE_TIME + 10.5}, DB_LOGS));
    QList<qint64> whole;
    for (const DbRow &r :
         getDatabFromSQL("SELECT id FROM logs ORDER BY time DESC, id DESC", {}, DB_LOGS).rows)
        whole.append(r.value(0).toLongLong());
    ASSERT_EQ(whole.size(), 37);
    QList<qint64> paged;
    for (qint64 page = 1; page <= lastLogPage(37); ++page) {
        const LogPage p = readLogPage(LogTable::Run, page);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.total, 37);
        for (const LogEntry &e : p.rows)
            paged.append(e.id);
    }
    EXPECT_EQ(paged, whole);
    EXPECT_TRUE(readLogPage(LogTable::Run, 3).rows.isEmpty());
}

TEST_F(LogManagerTest, DeleteRemovesOnlyTheFocusedRowAfterOk) {
    addRunRows(5);
    addErrorRows(2);
    auto w = open();
    QTreeWidget *run = w->table(LogTable::Run);

    // Without a focused row: a message, no question.
    click(*w, LogTable::Run, logManager::Button::Delete);
    EXPECT_TRUE(asker.asked().isEmpty());
    EXPECT_EQ(status(*w), QStringLiteral("请选择要删除的执行记录！"));

    QTest::keyClick(run, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(run->selectedItems().size(), 5);
    run->setCurrentItem(run->topLevelItem(2), 0, QItemSelectionModel::NoUpdate);
    const qint64 focused = logManager::rowId(run, 2);

    asker.queue({questionbox::Answer::Cancel});
    click(*w, LogTable::Run, logManager::Button::Delete);
    EXPECT_EQ(asker.asked().value(0), QStringLiteral("删除执行记录|确定要删除当前的执行记录吗？"));
    EXPECT_EQ(rowsIn("logs"), 5);

    asker.queue({questionbox::Answer::Ok});
    click(*w, LogTable::Run, logManager::Button::Delete);
    EXPECT_EQ(rowsIn("logs"), 4);
    EXPECT_TRUE(
        getDatabFromSQL("SELECT id FROM logs WHERE id=?", {focused}, DB_LOGS).rows.isEmpty());
    EXPECT_EQ(shownTasks(run), (QList<int>{4, 3, 1, 0}));
    EXPECT_EQ(status(*w), QStringLiteral("记录删除成功！"));
    EXPECT_EQ(rowsIn("err_logs"), 2);

    // The Delete key of the run log table does the same.
    run->setCurrentItem(run->topLevelItem(0));
    asker.queue({questionbox::Answer::Ok});
    QTest::keyClick(run, Qt::Key_Delete);
    EXPECT_EQ(shownTasks(run), (QList<int>{3, 1, 0}));

    // The error table's own button works on its own log.
    QTreeWidget *err = w->table(LogTable::Error);
    err->setCurrentItem(err->topLevelItem(1));
    asker.queue({questionbox::Answer::Ok});
    click(*w, LogTable::Error, logManager::Button::Delete);
    EXPECT_EQ(asker.asked().last(), QStringLiteral("删除错误记录|确定要删除当前的错误记录吗？"));
    EXPECT_EQ(shownTasks(err), (QList<int>{101}));
    EXPECT_EQ(rowsIn("logs"), 3);
}

TEST_F(LogManagerTest, ClearEmptiesOnlyItsOwnLog) {
    addRunRows(25);
    addErrorRows(4);
    auto w = open();
    asker.queue({questionbox::Answer::Cancel, questionbox::Answer::Ok});
    click(*w, LogTable::Error, logManager::Button::Clean);
    EXPECT_EQ(rowsIn("err_logs"), 4);
    click(*w, LogTable::Error, logManager::Button::Clean);
    EXPECT_EQ(asker.asked(),
              QStringList(2, QStringLiteral("清空错误记录|确定要清空所有错误记录吗？")));
    EXPECT_EQ(rowsIn("err_logs"), 0);
    EXPECT_EQ(w->table(LogTable::Error)->topLevelItemCount(), 0);
    EXPECT_EQ(status(*w), QStringLiteral("已成功清空错误记录信息！"));
    EXPECT_EQ(rowsIn("logs"), 25);
    EXPECT_EQ(w->table(LogTable::Run)->topLevelItemCount(), 20);
}

TEST_F(LogManagerTest, WritesTheDatabaseRefusesAreReportedAsFailures) {
    addRunRows(3);
    auto w = open();
    QTreeWidget *run = w->table(LogTable::Run);
    // A file without write bits is opened read-only, so every change is refused.
    QFile::setPermissions(databasePath(DB_LOGS), QFile::ReadOwner | QFile::ReadGroup);

    run->setCurrentItem(run->topLevelItem(0));
    asker.queue({questionbox::Answer::Ok, questionbox::Answer::Ok});
    click(*w, LogTable::Run, logManager::Button::Delete);
    EXPECT_EQ(status(*w), QStringLiteral("执行记录删除失败！"));
    EXPECT_EQ(run->topLevelItemCount(), 3);
    click(*w, LogTable::Run, logManager::Button::Clean);
    EXPECT_EQ(status(*w), QStringLiteral("清空执行记录信息失败！"));
    EXPECT_EQ(run->topLevelItemCount(), 3);
    EXPECT_EQ(rowsIn("logs"), 3);
    QFile::setPermissions(databasePath(DB_LOGS), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(LogManagerTest, RunLogKeysSelectAllAndEscapeClearsWithoutClosing) {
    addRunRows(30);
    auto w = open();
    w->show();
    QTreeWidget *run = w->table(LogTable::Run);
    QTest::keyClick(run, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(run->selectedItems().size(), 20);
    QTest::keyClick(run, Qt::Key_Escape);
    EXPECT_TRUE(run->selectedItems().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    QTest::keyClick(w->pageEntry(LogTable::Run), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LogManagerTest, ErrorLogTableTakesNoSelectAll) {
    addErrorRows(5);
    auto w = open();
    w->show();
    QTreeWidget *err = w->table(LogTable::Error);
    err->setCurrentItem(err->topLevelItem(0));
    QTest::keyClick(err, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(err->selectedItems().size(), 1);
}

// A reason longer than its column is the row's tip, whole, wrapped and on the screen.
TEST_F(LogManagerTest, TheWholeReasonIsTheRowsWrappedTip) {
    const QString reason = QStringLiteral("【批量命令】") +
                           QStringLiteral("很长的原因 ").repeated(80) + QStringLiteral("末尾<b>&");
    ASSERT_TRUE(setDatabFromSQL("INSERT INTO err_logs (task_id, task_type, name, describe, time) "
                                "VALUES (1, 24, 'x', ?, ?)",
                                {reason + QStringLiteral("\n第二行"), BASE_TIME}, DB_LOGS));
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTreeWidget *err = w->table(LogTable::Error);
    QTreeWidgetItem *item = err->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(3), reason + QStringLiteral(" 第二行"));

    const QRect cell = err->visualItemRect(item);
    QHelpEvent help(QEvent::ToolTip, cell.center(), err->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(err->viewport(), &help);
    QLabel *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = qobject_cast<QLabel *>(top);
    ASSERT_NE(tip, nullptr) << "no tip shown";
    QTextDocument shown;
    shown.setHtml(tip->text());
    EXPECT_EQ(shown.toPlainText(), reason + QStringLiteral("\n第二行"));
    EXPECT_TRUE(tip->wordWrap());
    EXPECT_TRUE(tip->screen()->availableGeometry().contains(tip->geometry()))
        << tip->geometry().width();
    QToolTip::hideText();
}

QString tipOf(const QWidget *control) {
    // The tip class has no meta-object of its own, so findChild cannot tell it apart.
    for (const QObject *child : control->children()) {
        if (const auto *tip = dynamic_cast<const BoundToolTip *>(child))
            return tip->text();
    }
    return QString();
}

TEST_F(LogManagerTest, ControlsCarryTheirTipsAndPicturesAndTheWindowCannotShrink) {
    auto w = open();
    EXPECT_EQ(w->minimumSize(), w->size());
    using B = logManager::Button;
    struct Case {
        LogTable table;
        B button;
        const char *tip;
    };
    const Case cases[] = {
        {LogTable::Run, B::Refresh, "@1刷新@1执行记录信息表"},
        {LogTable::Run, B::Delete, "@1删除@1当前执行记录数据"},
        {LogTable::Run, B::Clean, "@1清空@1所有执行记录数据"},
        {LogTable::Run, B::PageDown, "查看@1下一页@1执行记录"},
        {LogTable::Run, B::PageUp, "查看@1上一页@1执行记录"},
        {LogTable::Error, B::Refresh, "@1刷新@1错误记录信息表"},
        {LogTable::Error, B::Delete, "@1删除@1当前错误记录数据"},
        {LogTable::Error, B::Clean, "@1清空@1所有错误记录数据"},
        {LogTable::Error, B::PageDown, "查看@1下一页@1错误记录"},
        {LogTable::Error, B::PageUp, "查看@1上一页@1错误记录"},
    };
    for (const Case &c : cases) {
        const QToolButton *b = w->button(c.table, c.button);
        EXPECT_EQ(tipOf(b), QString::fromUtf8(c.tip));
        // A picture, not the fallback word.
        EXPECT_FALSE(b->icon().isNull()) << c.tip;
        EXPECT_TRUE(b->text().isEmpty()) << c.tip;
    }
    EXPECT_EQ(tipOf(w->pageEntry(LogTable::Run)),
              QStringLiteral("当前执行记录@1页数@1\n输入新@1页码@1后可@2回车@2键跳转"));
    EXPECT_EQ(tipOf(w->pageEntry(LogTable::Error)),
              QStringLiteral("当前错误记录@1页数@1\n输入新@1页码@1后可@2回车@2键跳转"));
    EXPECT_EQ(w->table(LogTable::Run)->columnWidth(0), 220);
    EXPECT_EQ(w->table(LogTable::Error)->columnWidth(3), 250);
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons held) {
    QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST_F(LogManagerTest, TheGripDragsTheLowerRightCornerButNotBelowTheFirstSize) {
    auto w = open();
    w->show();
    QLabel *grip = nullptr;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("◢"))
            grip = label;
    }
    ASSERT_TRUE(grip);
    EXPECT_EQ(tipOf(grip), QStringLiteral("拖动可调整@1窗口大小@1"));
    const QSize first = w->size();
    const QPoint start = grip->mapToGlobal(grip->rect().center());
    sendMouse(grip, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(grip, QEvent::MouseMove, start + QPoint(50, 40), Qt::LeftButton);
    EXPECT_EQ(w->size(), first + QSize(50, 40));
    sendMouse(grip, QEvent::MouseMove, start - QPoint(80, 80), Qt::LeftButton);
    EXPECT_EQ(w->size(), first);
}

} // namespace

namespace {

QList<qint64> wholeLogNewestFirst() {
    QList<qint64> ids;
    for (const DbRow &r :
         getDatabFromSQL("SELECT id FROM logs ORDER BY time DESC, id DESC", {}, DB_LOGS).rows)
        ids.append(r.value(0).toLongLong());
    return ids;
}

void addRunRowAt(double time, int task) {
    ASSERT_TRUE(setDatabFromSQL("INSERT INTO logs (task_id, task_type, name, time, status) "
                                "VALUES (?, 0, 'r', ?, 0)",
                                {task, time}, DB_LOGS));
}

class LogPositionsTest : public HomeTest {
protected:
    LogPositionsTest() { LogPositions::setSpacing(3); }
    ~LogPositionsTest() override { LogPositions::setSpacing(4096); }

    // Every page of the positions, newest first, as one list, checked against the whole log.
    void expectPagesAreTheWholeLog(LogPositions &positions) {
        const QList<qint64> whole = wholeLogNewestFirst();
        QList<qint64> paged;
        const qint64 last = lastLogPage(whole.size());
        for (qint64 page = 1; page <= last + 1; ++page) {
            const LogPage p = positions.page(page);
            ASSERT_TRUE(p.ok) << page;
            EXPECT_EQ(p.total, whole.size()) << page;
            EXPECT_EQ(p.rows.size(),
                      page <= last ? std::min<qint64>(INT_PAGE_COUNT,
                                                      whole.size() - (page - 1) * INT_PAGE_COUNT)
                                   : 0)
                << page;
            for (const LogEntry &e : p.rows)
                paged.append(e.id);
        }
        EXPECT_EQ(paged, whole);
    }
};

} // namespace

// Keys every three rows, runs of equal times across the page and key boundaries: every page is
// its slice of the whole log, also after the program adds rows (one older than many, several
// of a time already there), after rows are removed (a key's own row among them) and after the
// log is cleared.
TEST_F(LogPositionsTest, EveryPageStaysItsSliceAsRowsComeAndGo) {
    for (int i = 0; i < 70; ++i)
        addRunRowAt(BASE_TIME + i / 7, i); // ten times, seven rows each
    const std::shared_ptr<LogPositions> positions = LogPositions::of(LogTable::Run);
    std::atomic<bool> cancel{false};
    int lastProgress = -1;
    ASSERT_TRUE(positions->build([&](int p) { lastProgress = p; }, cancel));
    EXPECT_EQ(lastProgress, 100);
    expectPagesAreTheWholeLog(*positions);

    addRunRowAt(BASE_TIME + 2, 900); // among the rows of one time
    addRunRowAt(BASE_TIME - 5, 901); // older than all
    for (int i = 0; i < 25; ++i)
        addRunRowAt(BASE_TIME + 20, 902 + i);
    expectPagesAreTheWholeLog(*positions);

    for (const qint64 id : {1, 3, 4, 40, 71, 95})
        ASSERT_TRUE(positions->removeRow(id));
    ASSERT_TRUE(positions->removeRow(4)); // already gone
    expectPagesAreTheWholeLog(*positions);

    ASSERT_TRUE(positions->clear());
    expectPagesAreTheWholeLog(*positions);
    addRunRowAt(BASE_TIME, 1000);
    expectPagesAreTheWholeLog(*positions);
}

// While the positions of a long log are made the window answers and says so; the tables fill
// when they are made.
TEST_F(LogManagerTest, TheWindowIsUsableWhileTheLogsPositionsAreMade) {
    addRunRows(45);
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, release = false;
    LogPositions::setBeforeBuild([&] {
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    const auto unhold = qScopeGuard([&] {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
        LogPositions::setBeforeBuild({});
    });
    logManager w(nullptr, 8);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return held; }));
    }
    EXPECT_FALSE(w.isReady());
    EXPECT_TRUE(status(w).startsWith(QStringLiteral("正在整理"))) << status(w).toStdString();
    EXPECT_EQ(w.table(LogTable::Run)->topLevelItemCount(), 0);
    click(w, LogTable::Run, logManager::Button::PageDown);
    typePage(w, LogTable::Run, "2");
    EXPECT_EQ(w.pageEntry(LogTable::Run)->text(), QStringLiteral("2"));
    EXPECT_EQ(status(w), QStringLiteral("正在整理记录，请稍候…"));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(waitFor([&] { return w.isReady(); }));
    // The page typed meanwhile is the one shown.
    EXPECT_EQ(shownTasks(w.table(LogTable::Run)), range(24, 5));
    EXPECT_TRUE(status(w).startsWith(QStringLiteral("总共有45条执行记录，当前第2页")))
        << status(w).toStdString();
}
