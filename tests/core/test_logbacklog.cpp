#include "core/database.h"
#include "core/diag.h"
#include "core/logbacklog.h"
#include "core/programfolder.h"
#include "core/taskstore.h"
#include "support/temphome.h"
#include "support/tmpfsfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// The names of the run log rows in id order.
QStringList loggedNames() {
    const DbRows r =
        getDatabFromSQL(QStringLiteral("SELECT name FROM logs ORDER BY id"), {}, DB_LOGS);
    QStringList names;
    for (const DbRow &row : r.rows)
        names << row.value(0).toString();
    return names;
}

QStringList runNames(int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("run %1").arg(i);
    return names;
}

void logRuns(int from, int to) {
    for (int i = from; i <= to; ++i)
        addexecuteTaskLogs(i, QStringLiteral("run %1").arg(i), 13, 0);
}

QString diagLog() {
    QFile f(programfolder::dataFile(QStringLiteral("diag.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class LogBacklogTest : public ::testing::Test {
protected:
    LogBacklogTest() { logbacklog::reset(); }
    ~LogBacklogTest() override { logbacklog::reset(); }
};

TEST_F(LogBacklogTest, RowsOfAFullDiskAreWrittenOnceInOrderWhenSpaceComesBack) {
    TmpfsFolder disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "full-disk case skipped: " << disk.why().toStdString();
    programfolder::setFolders(disk.path(), disk.path());
    createTables();
    logRuns(1, 3);
    ASSERT_EQ(loggedNames(), runNames(1, 3));

    ASSERT_GT(disk.fill(QStringLiteral("filler")), 0);
    logRuns(4, 20);
    const logbacklog::State full = logbacklog::state();
    EXPECT_EQ(full.waiting, 17);
    EXPECT_FALSE(full.error.isEmpty());
    EXPECT_FALSE(logbacklog::retry());
    EXPECT_EQ(loggedNames(), runNames(1, 3));

    ASSERT_TRUE(QFile::remove(disk.file(QStringLiteral("filler"))));
    // The next row goes in after those that waited.
    logRuns(21, 21);
    EXPECT_EQ(logbacklog::state().waiting, 0);
    EXPECT_EQ(loggedNames(), runNames(1, 21));
    EXPECT_TRUE(logbacklog::retry());
    EXPECT_EQ(loggedNames(), runNames(1, 21));
    programfolder::setFolders(QString(), QString());
}

TEST_F(LogBacklogTest, RowsOfRunsWritingAtOnceOnAFullDiskAreEachWrittenOnceInTheirOrder) {
    TmpfsFolder disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "full-disk case skipped: " << disk.why().toStdString();
    programfolder::setFolders(disk.path(), disk.path());
    createTables();
    ASSERT_GT(disk.fill(QStringLiteral("filler")), 0);

    constexpr int THREADS = 4;
    constexpr int ROWS = 25;
    std::atomic<int> finished{0};
    std::atomic<bool> sawWaiting{false};
    std::vector<std::thread> runs;
    for (int t = 0; t < THREADS; ++t)
        runs.emplace_back([t, &finished] {
            for (int i = 0; i < ROWS; ++i)
                addexecuteTaskLogs(t, QStringLiteral("%1/%2").arg(t).arg(i), 13, 0);
            ++finished;
        });
    // Space comes back once rows wait, while the runs may still write.
    runs.emplace_back([&] {
        while (logbacklog::state().waiting == 0 && finished < THREADS)
            std::this_thread::yield();
        sawWaiting = logbacklog::state().waiting > 0;
        QFile::remove(disk.file(QStringLiteral("filler")));
    });
    for (std::thread &run : runs)
        run.join();
    EXPECT_TRUE(sawWaiting);
    logbacklog::retry();

    EXPECT_EQ(logbacklog::state().waiting, 0);
    const QStringList names = loggedNames();
    ASSERT_EQ(names.size(), THREADS * ROWS);
    QList<int> next(THREADS, 0);
    for (const QString &name : names) {
        const int t = name.section(QLatin1Char('/'), 0, 0).toInt();
        EXPECT_EQ(name.section(QLatin1Char('/'), 1).toInt(), next[t]++) << name.toStdString();
    }
    programfolder::setFolders(QString(), QString());
}

TEST_F(LogBacklogTest, RowsRefusedByADamagedFileWaitUntilItIsRestored) {
    TempHome home;
    logRuns(1, 2);
    addErrorLogs(2, QStringLiteral("run 2"), 13, QStringLiteral("【打开文件】文件不存在：x"));
    const QString db = home.file(QStringLiteral("logs.db"));
    const QString backup = home.file(QStringLiteral("logs.backup"));
    ASSERT_TRUE(QFile::copy(db, backup));
    {
        QFile damaged(db);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, '\x5a'));
    }

    logRuns(3, 5);
    addErrorLogs(5, QStringLiteral("run 5"), 13, QStringLiteral("失败"));
    logRuns(6, 6);
    const logbacklog::State waiting = logbacklog::state();
    EXPECT_EQ(waiting.waiting, 5);
    EXPECT_TRUE(waiting.error.contains(QStringLiteral("not a database")))
        << waiting.error.toStdString();
    EXPECT_TRUE(diagLog().contains(QStringLiteral("log rows now wait in memory")))
        << diagLog().toStdString();
    EXPECT_FALSE(logbacklog::retry());

    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(backup, db));
    EXPECT_TRUE(logbacklog::retry());
    EXPECT_EQ(loggedNames(), runNames(1, 6));
    const DbRows errors = getDatabFromSQL(
        QStringLiteral("SELECT task_id, describe FROM err_logs ORDER BY id"), {}, DB_LOGS);
    ASSERT_EQ(errors.rows.size(), 2);
    EXPECT_EQ(errors.rows.at(1).value(0).toLongLong(), 5);
    EXPECT_EQ(errors.rows.at(1).value(1).toString(), QStringLiteral("失败"));
    EXPECT_TRUE(
        diagLog().contains(QStringLiteral("log writing works again; 5 waiting rows written")));
}

TEST_F(LogBacklogTest, RowsBeyondTheBoundAreCountedAndTheCountLoggedWhenWritingResumes) {
    TempHome home;
    logbacklog::setBound(3);
    const QString db = home.file(QStringLiteral("logs.db"));
    releaseThreadConnections(); // Windows removes no file that is open
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QDir().mkpath(db)); // a folder where the file should be: nothing opens it

    logRuns(1, 5);
    EXPECT_EQ(logbacklog::state().waiting, 3);
    EXPECT_EQ(logbacklog::state().dropped, 2);

    ASSERT_TRUE(QDir(db).removeRecursively());
    // A logs.db that is gone comes back with its tables.
    EXPECT_TRUE(logbacklog::retry());
    EXPECT_EQ(loggedNames(), runNames(1, 3));
    EXPECT_EQ(logbacklog::state().dropped, 0);
    EXPECT_TRUE(
        diagLog().contains(QStringLiteral("2 log rows beyond the 3 that could wait were lost")));
}

} // namespace

// The program ends while rows wait; the next start writes them, once, in their order.
class LogJournalTest : public LogBacklogTest {
protected:
    // Logs 300 runs during the outage, ends as the program does and mends the outage.
    void endDuringAnOutage(const std::function<void()> &outage, const std::function<void()> &mend) {
        logbacklog::openJournal();
        logRuns(1, 3);
        outage();
        logRuns(4, 303);
        ASSERT_EQ(logbacklog::state().waiting, 300);
        const QString said = logbacklog::finish();
        EXPECT_TRUE(said.contains(QStringLiteral("有 300 条日志未能写入"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(logbacklog::journalPath())))
            << said.toStdString();
        logbacklog::reset(); // what was in memory is gone with the program
        ASSERT_TRUE(QFile::exists(logbacklog::journalPath()));
        QFile journal(logbacklog::journalPath());
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        left = journal.readAll();
        journal.close();
        mend();
    }
    void expectReplayedOnce() {
        logbacklog::openJournal();
        EXPECT_EQ(logbacklog::state().waiting, 0);
        EXPECT_EQ(loggedNames(), runNames(1, 303));
        EXPECT_EQ(logbacklog::finish(), QString());
        EXPECT_FALSE(QFile::exists(logbacklog::journalPath()));
        // Ended again between writing the rows and emptying the journal, with a torn row after
        // the others: nothing is written twice.
        QFile journal(logbacklog::journalPath());
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(left + QByteArray("VLRW\0\0\0\x40", 8));
        journal.close();
        logbacklog::openJournal();
        EXPECT_EQ(loggedNames(), runNames(1, 303));
        EXPECT_EQ(logbacklog::finish(), QString());
        EXPECT_FALSE(QFile::exists(logbacklog::journalPath()));
    }
    QByteArray left;
};

TEST_F(LogJournalTest, RowsOfADamagedFileAreWrittenAtTheNextStart) {
    TempHome home;
    const QString db = home.file(QStringLiteral("logs.db"));
    const QString backup = home.file(QStringLiteral("logs.backup"));
    endDuringAnOutage(
        [&] {
            ASSERT_TRUE(QFile::copy(db, backup));
            QFile damaged(db);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(QByteArray(8192, '\x5a'));
        },
        [&] {
            ASSERT_TRUE(QFile::remove(db));
            ASSERT_TRUE(QFile::copy(backup, db));
        });
    EXPECT_TRUE(diagLog().contains(QStringLiteral("有 300 条日志未能写入")));
    expectReplayedOnce();
}

TEST_F(LogJournalTest, RowsOfAFullDiskAreWrittenAtTheNextStart) {
    TmpfsFolder disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "full-disk case skipped: " << disk.why().toStdString();
    programfolder::setFolders(disk.path(), disk.path());
    createTables();
    endDuringAnOutage([&] { ASSERT_GT(disk.fill(QStringLiteral("filler")), 0); },
                      [&] { ASSERT_TRUE(QFile::remove(disk.file(QStringLiteral("filler")))); });
    expectReplayedOnce();
    programfolder::setFolders(QString(), QString());
}
