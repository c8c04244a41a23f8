#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "platform/linux/childreaper.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxconsole.h"
#include "platform/linux/proctree.h"
#include "support/qstringprint.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace {

QList<qint64> pidsIn(const QString &text) {
    QList<qint64> pids;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        if (ok)
            pids.append(pid);
    }
    return pids;
}

TEST(LinuxConsole, Utf8FirstThenGb18030) {
    const QString zh = QStringLiteral("中文 ok");
    EXPECT_EQ(decodeLinuxConsole(zh.toUtf8()), zh);
    EXPECT_EQ(decodeLinuxConsole(QByteArray::fromHex("d6d0cec4206f6b")), zh);
    EXPECT_EQ(decodeLinuxConsole(QByteArray::fromHex("ff0a")), QString());
}

TEST(LinuxRunner, ConsoleLineMergesOutputAndErrorAndDecodes) {
    LinuxCommandRunner r;
    const ConsoleOutput out = r.runConsole("echo out; echo err >&2; printf '\\344\\270\\255\\n'");
    EXPECT_TRUE(out.started);
    EXPECT_FALSE(out.idleEnded);
    EXPECT_EQ(out.text, QStringLiteral("out\nerr\n中\n"));
    EXPECT_EQ(r.runConsole("printf '\\326\\320\\316\\304'").text, QStringLiteral("中文"));
    EXPECT_EQ(r.runConsole("read x; echo \"got[$x]\"").text, "got[]\n") << "input is at its end";
}

TEST(LinuxRunner, QuietLineIsEndedWithWhatItPrinted) {
    LinuxCommandRunner r;
    r.setIdleLimit(300);
    const ConsoleOutput out = r.runConsole("sleep 30 & echo $!; echo $$; echo listed; wait");
    EXPECT_TRUE(out.idleEnded);
    EXPECT_TRUE(out.text.endsWith("listed\n")) << out.text.toStdString();
    const QList<qint64> pids = pidsIn(out.text);
    ASSERT_EQ(pids.size(), 2);
    for (qint64 pid : pids)
        EXPECT_TRUE(waitFor([pid] { return !proctree::isAlive(pid); })) << pid;
}

TEST(LinuxRunner, OutputThatKeepsComingIsNotIdle) {
    LinuxCommandRunner r;
    r.setIdleLimit(1000);
    // Prints every 100 ms for about 1.5 s: longer than the limit, never quiet that long.
    const ConsoleOutput out =
        r.runConsole("i=0; while [ $i -lt 15 ]; do echo $i; sleep 0.1; i=$((i+1)); done");
    EXPECT_FALSE(out.idleEnded);
    EXPECT_EQ(out.text.split('\n', Qt::SkipEmptyParts).size(), 15);
}

TEST(LinuxRunner, ArgumentsPassThroughAsTheyAre) {
    QTemporaryDir dir;
    const QString script = dir.filePath("args.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    LinuxCommandRunner r;
    const QStringList args = {"-n;$(id).txt", "a b", "'q'", "\"d\"", "`x`", "*", ""};
    const ProcessRun run = r.runWaited(script, args);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    QString expected;
    for (const QString &a : args)
        expected += "[" + a + "]\n";
    EXPECT_EQ(QString::fromUtf8(run.output), expected);
}

TEST(LinuxRunner, WaitedRunReportsExitCodeOrFailureToStart) {
    LinuxCommandRunner r;
    const ProcessRun run = r.runWaited("/bin/sh", {"-c", "echo x; exit 3"});
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "x\n");
    EXPECT_FALSE(r.runWaited("/nonexistent/program", {}).started);
}

TEST(LinuxRunner, TimeLimitEndsTheWholeTree) {
    LinuxCommandRunner r;
    const ProcessRun run = r.runWaited("/bin/sh", {"-c", "sleep 30 & echo $!; wait"}, 300);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.finished);
    const QList<qint64> child = pidsIn(QString::fromUtf8(run.output));
    ASSERT_EQ(child.size(), 1);
    EXPECT_TRUE(waitFor([&] { return !proctree::isAlive(child[0]); }));
    EXPECT_FALSE(proctree::isAlive(run.pid));
}

// A process of the test's own group: the children are found through /proc, not the group.
TEST(LinuxRunner, EndingATreeFindsChildrenByParent) {
    QProcess p;
    p.start("/bin/sh", {"-c", "sleep 30 & echo $!; sleep 30 & echo $!; wait"});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray out;
    while (out.count('\n') < 2 && p.waitForReadyRead(10000))
        out += p.readAll();
    const QList<qint64> children = pidsIn(QString::fromUtf8(out));
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(proctree::descendantsOf(p.processId()).size(), 2);

    LinuxCommandRunner r;
    EXPECT_TRUE(r.endProcess(p.processId(), true));
    EXPECT_TRUE(p.waitForFinished(10000));
    for (qint64 pid : children)
        EXPECT_TRUE(waitFor([pid] { return !proctree::isAlive(pid); })) << pid;
}

TEST(LinuxRunner, WithoutTreeOnlyTheProcessEnds) {
    QProcess p;
    p.start("/bin/sh", {"-c", "sleep 30 & echo $!; wait"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    const QList<qint64> child = pidsIn(QString::fromUtf8(p.readAll()));
    ASSERT_EQ(child.size(), 1);
    LinuxCommandRunner r;
    EXPECT_TRUE(r.endProcess(p.processId(), false));
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_TRUE(proctree::isAlive(child[0]));
    EXPECT_TRUE(r.endProcess(child[0], false));
    EXPECT_TRUE(waitFor([&] { return !proctree::isAlive(child[0]); }));
}

TEST(LinuxRunner, NeverEndsInitItselfOrItsAncestors) {
    LinuxCommandRunner r;
    EXPECT_FALSE(r.endProcess(1, true));
    EXPECT_FALSE(r.endProcess(0, true));
    EXPECT_FALSE(r.endProcess(getpid(), true));
    EXPECT_FALSE(r.endProcess(getppid(), true));
    EXPECT_TRUE(proctree::isAlive(getppid()));
}

TEST(LinuxRunner, DetachedStartsDoNotWait) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("done");
    LinuxCommandRunner r;
    ASSERT_EQ(r.startShellDetached("echo shell > '" + marker + "'"), QString());
    EXPECT_TRUE(waitFor([&] { return QFile::exists(marker); }));

    qint64 pid = 0;
    ASSERT_TRUE(r.startDetached("/bin/sleep", {"30"}, &pid));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(proctree::isAlive(pid));
    EXPECT_TRUE(r.endProcess(pid, true));
    EXPECT_TRUE(waitFor([&] { return !proctree::isAlive(pid); }));
}

// A watched line tells how it ended; a NUL or a line longer than one argument may be is not
// started; neither is a program argument that holds a NUL.
TEST(LinuxRunner, WatchedShellLinesReportTheirEndOrThatTheyCannotStart) {
    struct Case {
        QString line;
        bool starts;
        int status;
    };
    const Case cases[] = {
        {"true", true, 0},
        {"exit 7", true, 7},
        {"no-such-program-of-vellorin 2>/dev/null", true, 127},
        {"kill -9 $$", true, -1},
        {"-c 2>/dev/null", true, 127}, // a command named "-c", not an option of the shell
        {QString("echo a") + QChar(0) + "b", false, 0},
        {"echo " + QString(300000, 'x'), false, 0},
    };
    LinuxCommandRunner r;
    for (const Case &c : cases) {
        std::atomic<int> status = 1000;
        EXPECT_EQ(r.startShellDetached(c.line, [&status](int s) { status = s; }).isEmpty(),
                  c.starts)
            << c.line.left(40).toStdString();
        if (c.starts) {
            EXPECT_TRUE(waitFor([&] { return status != 1000; })) << c.line.toStdString();
        }
        EXPECT_EQ(status, c.starts ? c.status : 1000) << c.line.left(40).toStdString();
    }
    EXPECT_FALSE(r.startDetached("/bin/echo", {QString("a") + QChar(0) + "b"}));
}

int threadsOfThisProcess() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// Many lines running at once cost no thread each: the one reaper waits for them all.
TEST(LinuxRunner, RunningLinesShareOneReaper) {
    ChildReaper reaper;
    LinuxCommandRunner r(LinuxCommandRunner::DEFAULT_IDLE_LIMIT_MS, &reaper);
    const int before = threadsOfThisProcess();
    QTemporaryDir dir;
    const QString gate = dir.filePath("go");
    std::atomic<int> ended = 0;
    constexpr int LINES = 64;
    for (int i = 0; i < LINES; ++i)
        ASSERT_EQ(r.startShellDetached("while [ ! -e '" + gate + "' ]; do sleep 0.05; done",
                                       [&](int status) { ended += status == 0 ? 1 : 1000; }),
                  QString());
    EXPECT_EQ(reaper.watching(), LINES);
    EXPECT_LE(threadsOfThisProcess(), before + 1);
    QFile(gate).open(QIODevice::WriteOnly);
    EXPECT_TRUE(waitFor([&] { return ended == LINES; })) << ended;
    EXPECT_EQ(reaper.watching(), 0);
}

// What cannot be started says why, in words the user reads; nothing is thrown.
TEST(LinuxRunner, RefusedStartsGiveTheirReason) {
    LinuxCommandRunner r;
    const ProcessRun missing = r.runWaited("/nonexistent/program", {});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("找不到程序")))
        << missing.error.toStdString();
    EXPECT_TRUE(r.startShellDetached("echo " + QString(300000, 'x'))
                    .startsWith(QStringLiteral("命令行过长")));

    r.setStartGate([] { return EAGAIN; });
    EXPECT_TRUE(r.startShellDetached("true").startsWith(QStringLiteral("系统资源暂时不足")));
    EXPECT_TRUE(r.runWaited("/bin/true", {}).error.startsWith(QStringLiteral("系统资源暂时不足")));
    EXPECT_FALSE(r.runConsole("echo x").started);
    r.setStartGate([] { return ENOMEM; });
    EXPECT_TRUE(r.runConsole("echo x").error.startsWith(QStringLiteral("内存不足")));

    // A reaper that cannot get its thread: the line is not left running unwatched.
    ChildReaper noThread([] { return EAGAIN; });
    LinuxCommandRunner unwatched(LinuxCommandRunner::DEFAULT_IDLE_LIMIT_MS, &noThread);
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString error = unwatched.startShellDetached("sleep 0.5; touch '" + marker + "'");
    EXPECT_TRUE(error.contains(QStringLiteral("系统资源暂时不足"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(LinuxRunner, NativeStringIsSplitWithoutAShell) {
    QTemporaryDir dir;
    const QString target = dir.filePath("a;b $(id)");
    LinuxCommandRunner r;
    ASSERT_TRUE(r.startNative("/usr/bin/touch", "\"" + target + "\"", true));
    EXPECT_TRUE(QFile::exists(target));
}

} // namespace

#endif
