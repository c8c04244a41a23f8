#include "core/database.h"
#include "core/taskstore.h"
#include "support/temphome.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

TaskValues sample(const QString &name, qint64 parent = 0) {
    return {name,      parent, 13, "desc", 1700000000.5, 60,   3,    0,    "",
            "800|200", "note", 1,  "cmd",  "p1",         "p2", "p3", "obj"};
}

} // namespace

TEST_F(HomeTest, CreateAndReadBack) {
    qint64 id = 0;
    ASSERT_TRUE(createTask(sample("打开文件"), &id));
    const auto t = readTask(id);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->name, "打开文件");
    EXPECT_EQ(t->type, 13);
    EXPECT_DOUBLE_EQ(t->start_time, 1700000000.5);
    EXPECT_EQ(t->period, 60);
    EXPECT_EQ(t->timec, 3);
    EXPECT_EQ(t->beep, "800|200");
    EXPECT_EQ(t->status, 1);
    EXPECT_EQ(t->kindValues(), QStringList({"cmd", "p1", "p2", "p3", "obj"}));
    EXPECT_FALSE(readTask(id + 100).has_value());
}

TEST_F(HomeTest, UpdateBaseOneKeepsKindValuesAndParentNeverChanges) {
    qint64 parentId = 0, id = 0;
    ASSERT_TRUE(createTask(sample("p"), &parentId));
    ASSERT_TRUE(createTask(sample("c", parentId), &id));
    TaskValues v = {"new", 999,  14, "d2", 5.0, 0,   1,   30, "yes",
                    "",    "n2", 0,  "X",  "X", "X", "X", "X"};
    ASSERT_TRUE(updateTask(id, v, 1));
    auto t = readTask(id);
    EXPECT_EQ(t->name, "new");
    EXPECT_EQ(t->type, 14);
    EXPECT_EQ(t->after_time, 30);
    EXPECT_EQ(t->result, "yes");
    EXPECT_EQ(t->status, 0);
    EXPECT_EQ(t->parent, parentId);
    EXPECT_EQ(t->kindValues(), QStringList({"cmd", "p1", "p2", "p3", "obj"}));

    ASSERT_TRUE(updateTask(id, v, 0));
    t = readTask(id);
    EXPECT_EQ(t->kindValues(), QStringList({"X", "X", "X", "X", "X"}));
    EXPECT_EQ(t->parent, parentId);
    EXPECT_TRUE(updateTask(id + 50, v, 0)); // a vanished id changes nothing
}

TEST_F(HomeTest, IntegerKindValuesAreStoredAsText) {
    qint64 id = 0;
    TaskValues v = sample("ints");
    v[TV_COMMAND] = 0;
    v[TV_PARAMETER1] = 3;
    ASSERT_TRUE(createTask(v, &id));
    const DbRows r = getDatabFromSQL("SELECT typeof(command), command, typeof(parameter1), "
                                     "parameter1 FROM task WHERE id=?",
                                     {id}, DB_TASK);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "text");
    EXPECT_EQ(r.rows[0][1].toString(), "0");
    EXPECT_EQ(r.rows[0][2].toString(), "text");
    EXPECT_EQ(r.rows[0][3].toString(), "3");
}

TEST_F(HomeTest, QuotesRoundTripAndEighteenValuesStoreSeventeen) {
    const QString q = QStringLiteral("a'b\"c'); DELETE FROM task; --");
    TaskValues v = {q, 0, 21, q, 0.0, 0, 1, 0, "", "", q, 1, q, "", "", "", q, "extra"};
    qint64 id = 0;
    ASSERT_TRUE(createTask(v, &id));
    const auto t = readTask(id);
    EXPECT_EQ(t->name, q);
    EXPECT_EQ(t->describe, q);
    EXPECT_EQ(t->note, q);
    EXPECT_EQ(t->command, q);
    EXPECT_EQ(t->object, q);
    // The 18th value lands in no column, and nothing else was stored.
    const DbRows all = getDatabFromSQL("SELECT * FROM task", {}, DB_TASK);
    ASSERT_EQ(all.rows.size(), 1);
    EXPECT_EQ(all.rows[0].size(), 18); // the id and the 17 values
    for (const QVariant &field : all.rows[0])
        EXPECT_NE(field.toString(), "extra");
}

TEST_F(HomeTest, LogRowsForSuccessAndFailure) {
    addexecuteTaskLogs(7, "ok run", 2, 0);
    addexecuteTaskLogs(8, "bad run", 13, 1);
    addErrorLogs(8, "bad run", 13, "【打开文件】文件不存在：x");
    const DbRows logs = getDatabFromSQL("SELECT task_id, task_type, name, status, time FROM logs "
                                        "ORDER BY id",
                                        {}, DB_LOGS);
    ASSERT_EQ(logs.rows.size(), 2);
    EXPECT_EQ(logs.rows[0][3].toInt(), 0);
    EXPECT_EQ(logs.rows[1][3].toInt(), 1);
    EXPECT_GT(logs.rows[1][4].toDouble(), 1e9);
    const DbRows errs = getDatabFromSQL("SELECT task_id, describe FROM err_logs", {}, DB_LOGS);
    ASSERT_EQ(errs.rows.size(), 1);
    EXPECT_EQ(errs.rows[0][1].toString(), "【打开文件】文件不存在：x");
}

TEST_F(HomeTest, ConcurrentRunLogsLoseNoRow) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                addexecuteTaskLogs(t, QStringLiteral("run %1").arg(i), 2, 0);
        });
    for (auto &th : threads)
        th.join();
    const DbRows r = getDatabFromSQL("SELECT COUNT(*) FROM logs", {}, DB_LOGS);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows[0][0].toInt(), 1600);
}

// Hundreds of runs due in the same second: every one writes its row and can read the table.
TEST_F(HomeTest, ManySimultaneousRunsLoseNoRowAndNoRead) {
    constexpr int THREADS = 300;
    std::atomic<int> waiting{THREADS};
    std::atomic<int> failedReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int i = 0; i < 3; ++i) {
                addexecuteTaskLogs(t, QStringLiteral("run %1").arg(i), 2, 0);
                if (!getDatabFromSQL("SELECT COUNT(*) FROM logs", {}, DB_LOGS).ok)
                    ++failedReads;
            }
        });
    for (auto &th : threads)
        th.join();
    const DbRows r = getDatabFromSQL("SELECT COUNT(*) FROM logs", {}, DB_LOGS);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows[0][0].toInt(), THREADS * 3);
    EXPECT_EQ(failedReads.load(), 0);
}

TEST_F(HomeTest, FollowingChildrenMatchResultAndStatus) {
    qint64 p = 0;
    ASSERT_TRUE(createTask(sample("parent"), &p));
    auto child = [&](const QString &name, const QString &result, int status) {
        TaskValues v = sample(name, p);
        v[TV_RESULT] = result;
        v[TV_STATUS] = status;
        ASSERT_TRUE(createTask(v));
    };
    child("always", "", 1);
    child("yes", "yes", 1);
    child("not", "not", 1);
    child("disabled", "yes", 0);
    QStringList names;
    for (const TaskRow &t : readFollowingChildren(p, "yes"))
        names << t.name;
    names.sort();
    EXPECT_EQ(names, QStringList({"always", "yes"}));
}
