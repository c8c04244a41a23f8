// Hundreds of long batch lines due at once in a process whose address space is limited, as on a
// machine short of memory: every run is logged, none vanishes, and the threads stay few.
#include "core/catalogue.h"
#include "core/database.h"
#include "core/logbacklog.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "fakes/fakehost.h"
#include "fakes/manualclock.h"
#include "platform/linux/childreaper.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/processlimits.h"
#include "platform/linux/proctree.h"
#include "platform/services.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

constexpr int LINES = 300;
// The limit a user of a small machine might run under: 2 GiB of address space.
constexpr const char *LIMIT_KB = "2097152";

qint64 statusField(const char *field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

int rowCount(const char *sql) {
    const DbRows r = getDatabFromSQL(QString::fromLatin1(sql), {}, DB_LOGS);
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : -1;
}

} // namespace

// Run by the test below inside the limit.
TEST(RunsUnderLimit, LongBatchLinesDueAtOnceInside) {
    if (qEnvironmentVariableIsEmpty("VELLORIN_UNDER_LIMIT"))
        GTEST_SKIP() << "started only by LongBatchLinesDueAtOnceAreAllAccountedFor";
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    ASSERT_NE(limit.rlim_cur, RLIM_INFINITY) << "not started under an address-space limit";

    // As the program does at start.
    processlimits::apply();
    TempHome home;
    ManualClock clock;
    LinuxCommandRunner runner;
    Services services{&runner};
    Dispatcher dispatcher(services);
    FakeHost host;
    Scheduler scheduler(clock, dispatcher, host);
    for (int i = 0; i < LINES; ++i) {
        const QVariantList values = {QStringLiteral("批量%1").arg(i),
                                     0,
                                     kinds::BatchCommands,
                                     "",
                                     clock.wallNow() + 10,
                                     0,
                                     1,
                                     0,
                                     "",
                                     "",
                                     "",
                                     1,
                                     "sleep 20",
                                     "",
                                     "",
                                     "",
                                     ""};
        ASSERT_TRUE(createTask(values));
    }
    scheduler.startRunTask();
    clock.advance(10);
    qint64 peakThreads = 0;
    for (int i = 0; i < 20000 && !scheduler.waitSettled(1ms); ++i)
        peakThreads = std::max(peakThreads, statusField("Threads:"));
    ASSERT_TRUE(scheduler.waitSettled(60s));
    peakThreads = std::max(peakThreads, statusField("Threads:"));
    // Rows the logs database refused for the moment wait in memory; they count once written.
    logbacklog::retry();
    const int running = ChildReaper::shared().watching();
    const int rows = rowCount("SELECT count(*) FROM logs");
    const int failed = rowCount("SELECT count(*) FROM logs WHERE status=1");
    const int reasons = rowCount("SELECT count(*) FROM err_logs");
    std::printf("figures: threads peak %lld, now %lld; address space peak %lld kB, now %lld kB; "
                "run log rows %d (failed %d), error log rows %d, rows waiting %lld; lines running "
                "%d\n",
                static_cast<long long>(peakThreads),
                static_cast<long long>(statusField("Threads:")),
                static_cast<long long>(statusField("VmPeak:")),
                static_cast<long long>(statusField("VmSize:")), rows, failed, reasons,
                static_cast<long long>(logbacklog::state().waiting), running);
    std::fflush(stdout);
    EXPECT_EQ(rows, LINES);
    EXPECT_GE(reasons, failed);
    EXPECT_EQ(running + failed, LINES);
    EXPECT_LE(peakThreads, RunPool::defaultBound() + 8);
    EXPECT_FALSE(scheduler.isBusy());
    for (qint64 pid : proctree::descendantsOf(QCoreApplication::applicationPid()))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    // Their ends are logged before the temporary home goes.
    EXPECT_TRUE(waitFor([] { return ChildReaper::shared().watching() == 0; }));
}

TEST(RunsUnderLimit, LongBatchLinesDueAtOnceAreAllAccountedFor) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address-space limit";
#endif
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELLORIN_UNDER_LIMIT", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("/bin/sh",
                {"-c",
                 QStringLiteral("ulimit -v %1 && exec \"$0\" "
                                "--gtest_filter=RunsUnderLimit.LongBatchLinesDueAtOnceInside")
                     .arg(LIMIT_KB),
                 QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    for (const QString &line : output.split('\n'))
        if (line.startsWith("figures:"))
            std::printf("%s\n", qPrintable(line));
}
