#include "apptest.h"

#include "app/programlifetime.h"
#include "core/logbacklog.h"
#include "core/taskstore.h"
#include "core/programfolder.h"
#include "support/tmpfsfolder.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A logs.db that refuses writes for a while, and how it comes back.
struct Outage {
    const char *label;
    // Makes the data folder; empty when the case cannot run here (then why says so).
    std::function<QString(const QString &home, std::unique_ptr<TmpfsFolder> &disk)> folder;
    std::function<void(const QString &data, TmpfsFolder *disk)> fail;
    std::function<void(const QString &data, TmpfsFolder *disk)> recover;
};

const QString WARNING = QStringLiteral("日志写入失败…");

class LogWarningTest : public MainWindowTest, public ::testing::WithParamInterface<Outage> {
protected:
    LogWarningTest() { logbacklog::reset(); }
    ~LogWarningTest() override {
        logbacklog::reset();
        window.reset();
        programfolder::setFolders(home.path(), home.path());
    }
    // The window on the outage's data folder with two tasks, 甲 and 乙; empty when the case
    // cannot run here.
    QString openOn(const Outage &outage, std::unique_ptr<TmpfsFolder> &disk) {
        const QString data = outage.folder(home.path(), disk);
        if (data.isEmpty())
            return data;
        programfolder::setFolders(home.path(), data);
        createTables();
        first = add({.name = "甲"});
        second = add({.name = "乙"});
        open();
        return data;
    }
    static QStringList loggedNames() {
        const DbRows r =
            getDatabFromSQL(QStringLiteral("SELECT name FROM logs ORDER BY id"), {}, DB_LOGS);
        QStringList names;
        for (const DbRow &row : r.rows)
            names << row.value(0).toString();
        return names;
    }

    qint64 first = 0;
    qint64 second = 0;
};

TEST_P(LogWarningTest, TheStatusLineSaysSoWhileRowsWaitAndTheRowsGoInOnce) {
    const Outage &outage = GetParam();
    std::unique_ptr<TmpfsFolder> disk;
    const QString data = openOn(outage, disk);
    if (data.isEmpty())
        GTEST_SKIP() << "skipped: " << (disk ? disk->why().toStdString() : std::string());
    window->checkLogBacklog();
    EXPECT_FALSE(status().contains(WARNING));

    outage.fail(data, disk.get());
    window->startRunTask(first, true);
    settle();
    window->startRunTask(second, true);
    settle();
    window->checkLogBacklog();
    EXPECT_TRUE(status().startsWith(WARNING + QStringLiteral("2 条日志等待写入")))
        << status().toStdString();
    EXPECT_EQ(logbacklog::state().waiting, 2);

    outage.recover(data, disk.get());
    window->checkLogBacklog();
    EXPECT_FALSE(status().contains(WARNING)) << status().toStdString();
    EXPECT_EQ(loggedNames(), QStringList({"甲", "乙"}));
    window->checkLogBacklog();
    EXPECT_EQ(loggedNames(), QStringList({"甲", "乙"}));
}

// Nothing is timed while no row waits: rows that begin to wait start the back-off timer on their
// own, and the next log row that is written takes the waiting ones with
// it, which stops the timer and clears the warning without any retry by the window.
TEST_P(LogWarningTest, TheRetryIsTimedOnlyWhileRowsWaitAndTheNextWriteTakesThem) {
    const Outage &outage = GetParam();
    std::unique_ptr<TmpfsFolder> disk;
    const QString data = openOn(outage, disk);
    if (data.isEmpty())
        GTEST_SKIP() << "skipped: " << (disk ? disk->why().toStdString() : std::string());
    EXPECT_FALSE(window->logRetryTimer()->isActive());

    outage.fail(data, disk.get());
    window->startRunTask(first, true);
    settle();
    ASSERT_TRUE(waitFor([&] { return status().contains(WARNING); })) << status().toStdString();
    EXPECT_TRUE(window->logRetryTimer()->isActive());
    EXPECT_TRUE(window->logRetryTimer()->isSingleShot());
    EXPECT_EQ(window->logRetryTimer()->interval(), INT_LOG_RETRY_MS);

    outage.recover(data, disk.get());
    window->startRunTask(second, true);
    settle();
    ASSERT_TRUE(waitFor([&] { return !status().contains(WARNING); })) << status().toStdString();
    EXPECT_FALSE(window->logRetryTimer()->isActive());
    EXPECT_EQ(loggedNames(), QStringList({"甲", "乙"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogWarningTest,
    ::testing::Values(Outage{
                          "damaged_file",
                          [](const QString &home, std::unique_ptr<TmpfsFolder> &) { return home; },
                          [](const QString &data, TmpfsFolder *) {
                              const QString db = QDir(data).filePath(DB_LOGS);
                              QFile::remove(db + QStringLiteral(".good"));
                              ASSERT_TRUE(QFile::copy(db, db + QStringLiteral(".good")));
                              QFile damaged(db);
                              ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
                              damaged.write(QByteArray(4096, '\x01'));
                          },
                          [](const QString &data, TmpfsFolder *) {
                              const QString db = QDir(data).filePath(DB_LOGS);
                              ASSERT_TRUE(QFile::remove(db));
                              ASSERT_TRUE(QFile::rename(db + QStringLiteral(".good"), db));
                          }},
                      Outage{"full_disk",
                             [](const QString &, std::unique_ptr<TmpfsFolder> &disk) {
                                 disk = std::make_unique<TmpfsFolder>(512 * 1024);
                                 return disk->mounted() ? disk->path() : QString();
                             },
                             [](const QString &, TmpfsFolder *disk) {
                                 ASSERT_GT(disk->fill(QStringLiteral("filler")), 0);
                             },
                             [](const QString &, TmpfsFolder *disk) {
                                 ASSERT_TRUE(QFile::remove(disk->file(QStringLiteral("filler"))));
                             }}),
    [](const auto &info) { return std::string(info.param.label); });

// The window closed while logs.db refuses rows: the end of the program says so, on stderr and in
// a box, with where the rows are kept until the next start.
TEST_F(LogWarningTest, TheEndSaysHowManyRowsWaitAndWhere) {
    logbacklog::openJournal();
    const QString db = home.file(DB_LOGS);
    {
        QFile damaged(db);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, '\x01'));
    }
    for (int i = 0; i < 3; ++i)
        addexecuteTaskLogs(i, QStringLiteral("run %1").arg(i), 13, 0);
    QTemporaryFile err;
    ASSERT_TRUE(err.open());
    std::FILE *out = std::fopen(QFile::encodeName(err.fileName()).constData(), "wb");
    ASSERT_NE(out, nullptr);
    ProgramLifetime::finishLogs(out);
    std::fclose(out);

    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().title, QStringLiteral("日志未写完"));
    const QString said = answers.asked().first().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("有 3 条日志未能写入"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(logbacklog::journalPath())));
    // In the system's own encoding, as a console shows it.
    EXPECT_EQ(err.readAll(), (said + QLatin1Char('\n')).toLocal8Bit());
    EXPECT_TRUE(QFile::exists(logbacklog::journalPath()));

    // Nothing waits: nothing is said.
    logbacklog::reset();
    ASSERT_TRUE(QFile::remove(db));
    createTables();
    logbacklog::openJournal();
    ProgramLifetime::finishLogs(stderr);
    EXPECT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(loggedNames().size(), 3);
    EXPECT_FALSE(QFile::exists(logbacklog::journalPath()));
}

} // namespace
