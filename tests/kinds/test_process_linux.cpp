#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "kindtestsupport.h"
#include "platform/linux/linuxprocesses.h"
#include "platform/linux/proctree.h"
#include "platform/services.h"
#include "processsandbox.h"
#include "sandboxes.h"
#include "support/xvfbdisplay.h"
#include "support/temphome.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Ends processes the tests started, through the dispatcher as a run does, with the /proc side.
class ProcessLinux : public HomeTest {
protected:
    void SetUp() override {
        if (!sandbox.ok())
            GTEST_SKIP() << "cannot copy /bin/sleep and /bin/sh into a temporary folder";
        services.processes = &processes;
    }

    ActionResult run(int kind, const QString &names, const QString &pids,
                     const QString &starts = QString()) {
        Dispatcher dispatcher(services);
        return dispatcher.executeCommand(kind, {QString(), names, pids, starts, QString()},
                                         QStringLiteral("结束进程"), 1);
    }
    QString startOf(qint64 pid) {
        const auto r = processes.find(QString::number(pid));
        return r ? r->startTime : QString();
    }
    static bool gone(qint64 pid) {
        return processesSettle([pid] { return !proctree::isAlive(pid); });
    }

    ProcessSandbox sandbox;
    LinuxProcesses processes;
    Services services;
};

} // namespace

TEST_F(ProcessLinux, TheListingShowsTheProgramsByTheNameOfTheirExecutable) {
    const qint64 pid = sandbox.startSleep();
    ASSERT_GT(pid, 0);
    const QList<ProcessRecord> all = processes.list();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const ProcessRecord &r) { return r.pid.toLongLong() == pid; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->imageName, sandbox.sleepName());
    EXPECT_GT(it->memoryKb, 0);
    EXPECT_FALSE(it->startTime.isEmpty());
    EXPECT_EQ(processes.executablePath(it->pid), sandbox.sleepPath());
    // Kernel threads are no programs.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(),
                             [](const ProcessRecord &r) { return r.imageName == "kthreadd"; }));
}

TEST_F(ProcessLinux, ByNameEndsEveryProcessOfThatNameAndNothingElse) {
    const qint64 a = sandbox.startSleep(), b = sandbox.startSleep();
    const qint64 bystander = sandbox.start(sandbox.otherPath(), {"1000"});
    ASSERT_TRUE(a > 0 && b > 0 && bystander > 0);
    EXPECT_TRUE(run(kinds::KillByName, sandbox.sleepName(), "").ok());
    EXPECT_TRUE(gone(a));
    EXPECT_TRUE(gone(b));
    EXPECT_TRUE(proctree::isAlive(bystander));
}

TEST_F(ProcessLinux, ByPidEndsThatProcessOnly) {
    const qint64 a = sandbox.startSleep(), b = sandbox.startSleep();
    ASSERT_TRUE(a > 0 && b > 0);
    const ActionResult r =
        run(kinds::KillByPid, sandbox.sleepName(), QString::number(a), startOf(a));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(gone(a));
    EXPECT_TRUE(proctree::isAlive(b));
}

TEST_F(ProcessLinux, ATreeOfThreeLevelsEndsWithItsRoot) {
    const QString sleep = sandbox.sleepPath();
    // root shell -> (sleep, shell -> sleep)
    const QString script = QStringLiteral("'%1' 1000 & '%2' -c \"'%1' 1000 & wait\" & wait")
                               .arg(sleep, sandbox.shellPath());
    const qint64 root = sandbox.start(sandbox.shellPath(), {"-c", script});
    const qint64 bystander = sandbox.startSleep();
    ASSERT_TRUE(root > 0 && bystander > 0);
    ASSERT_TRUE(processesSettle([&] { return proctree::descendantsOf(root).size() == 3; }));
    const QList<qint64> tree = proctree::descendantsOf(root);

    const ActionResult r =
        run(kinds::KillTreeByPid, sandbox.shellName(), QString::number(root), startOf(root));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(gone(root));
    for (qint64 pid : tree)
        EXPECT_TRUE(gone(pid)) << pid;
    EXPECT_TRUE(proctree::isAlive(bystander));
}

TEST_F(ProcessLinux, WithoutChildrenTheChildrenStay) {
    const QString script = QStringLiteral("'%1' 1000 & wait").arg(sandbox.sleepPath());
    const qint64 root = sandbox.start(sandbox.shellPath(), {"-c", script});
    ASSERT_GT(root, 0);
    ASSERT_TRUE(processesSettle([&] { return proctree::descendantsOf(root).size() == 1; }));
    const qint64 child = proctree::descendantsOf(root).first();
    EXPECT_TRUE(run(kinds::KillByPid, sandbox.shellName(), QString::number(root)).ok());
    EXPECT_TRUE(gone(root));
    EXPECT_TRUE(proctree::isAlive(child));
    EXPECT_TRUE(processes.endByPid(QString::number(child), false).isEmpty());
    EXPECT_TRUE(gone(child));
}

TEST_F(ProcessLinux, AnIdNowHeldByAnotherProgramIsLeftAloneAndTheLogSaysWhy) {
    // The shell waits for a line, then becomes the other program under the same id.
    const QString script = QStringLiteral("read line; exec '%1' 1000").arg(sandbox.otherPath());
    const qint64 pid = sandbox.start(sandbox.shellPath(), {"-c", script});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(processesSettle([&] {
        const auto r = processes.find(QString::number(pid));
        return r && r->imageName == sandbox.shellName();
    }));
    const QString start = startOf(pid);
    sandbox.process(pid)->write("go\n");
    sandbox.process(pid)->waitForBytesWritten(5000);
    ASSERT_TRUE(processesSettle([&] {
        const auto r = processes.find(QString::number(pid));
        return r && r->imageName == sandbox.otherName();
    }));

    const ActionResult r = run(kinds::KillByPid, sandbox.shellName(), QString::number(pid), start);
    EXPECT_TRUE(r.error.contains(QString::number(pid))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(sandbox.otherName())) << r.error.toStdString();
    EXPECT_TRUE(proctree::isAlive(pid));
    const QStringList logged = errorTexts();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QString::number(pid))) << logged.first().toStdString();
}

TEST_F(ProcessLinux, NeverThisProgramTheInitProcessOrAnAncestor) {
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString parent = QString::number(getppid());
    for (const QString &pid : {QString("1"), self, parent})
        EXPECT_FALSE(processes.endByPid(pid, true).isEmpty()) << pid.toStdString();
    EXPECT_TRUE(proctree::isAlive(getppid()));
}

// Run by the test below, under a shell of the sandbox's name that is this process's parent:
// the by-name run ends the other process of that name, names the ancestor it must not end, and
// fails.
TEST_F(ProcessLinux, ByNameUnderAnAncestorOfThatName) {
    const QString name = qEnvironmentVariable("VELLORIN_ANCESTOR_NAME");
    if (name.isEmpty())
        GTEST_SKIP() << "started only by ByNameMeetingAnAncestorNamesItAndFails";
    const qint64 other = qEnvironmentVariable("VELLORIN_OTHER_PID").toLongLong();
    const ActionResult r = run(kinds::KillByName, name, "");
    EXPECT_EQ(r.error, QStringLiteral("【结束进程】“%1”（PID %2）是本程序或系统进程，不能结束")
                           .arg(name)
                           .arg(getppid()));
    EXPECT_TRUE(gone(other));
    EXPECT_TRUE(proctree::isAlive(getppid()));
    EXPECT_EQ(errorTexts(), QStringList({r.error}));
}

TEST_F(ProcessLinux, ByNameMeetingAnAncestorNamesItAndFails) {
    const qint64 other = sandbox.start(sandbox.shellPath(), {"-c", "sleep 1000"});
    ASSERT_GT(other, 0);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELLORIN_ANCESTOR_NAME", sandbox.shellName());
    env.insert("VELLORIN_OTHER_PID", QString::number(other));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // "; exit" keeps the shell from replacing itself with the test program.
    child.start(sandbox.shellPath(),
                {"-c",
                 "\"$0\" --gtest_filter=ProcessLinux.ByNameUnderAnAncestorOfThatName; exit $?",
                 QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_TRUE(gone(other));
}

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
    return a;
}

} // namespace

TEST_F(ProcessLinux, TheWindowTitleComesFromTheWindowOfThatProcess) {
    XvfbDisplay x;
    if (!x.ok())
        GTEST_SKIP() << x.why().toStdString();
    const qint64 owner = sandbox.startSleep();
    const qint64 other = sandbox.startSleep();
    ASSERT_TRUE(owner > 0 && other > 0);
    xcb_connection_t *c = xcb_connect(x.display().toLatin1().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const uint32_t pid = static_cast<uint32_t>(owner);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom(c, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    const QByteArray title = QStringLiteral("无标题 - 记事本").toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom(c, "_NET_WM_NAME"),
                        internAtom(c, "UTF8_STRING"), 8, static_cast<uint32_t>(title.size()),
                        title.constData());
    xcb_map_window(c, w);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    ScopedEnv env;
    env.set("DISPLAY", x.display());
    const auto withWindow = processes.find(QString::number(owner));
    const auto without = processes.find(QString::number(other));
    xcb_disconnect(c);
    ASSERT_TRUE(withWindow && without);
    EXPECT_EQ(withWindow->windowTitle, "无标题 - 记事本");
    EXPECT_EQ(without->windowTitle, "");
}

// Root may end anyone's process, but a task ends only the user's own, by PID as by name.
TEST_F(ProcessLinux, ByPidAnotherUsersProcessIsRefusedAndKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start a process of another user here";
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QProcess other;
    other.setChildProcessModifier([] {
        // nobody
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(111);
    });
    other.start(sleep, {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const qint64 pid = other.processId();
    ASSERT_TRUE(processesSettle([&] { return !startOf(pid).isEmpty(); }));

    for (int kind : {kinds::KillByPid, kinds::KillTreeByPid}) {
        const ActionResult r =
            run(kind, QFileInfo(sleep).fileName(), QString::number(pid), startOf(pid));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(
            r.error.contains(QStringLiteral("PID %1 的进程属于其他用户，不能结束").arg(pid)))
            << r.error.toStdString();
    }
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_FALSE(other.waitForFinished(0));
    other.kill();
    other.waitForFinished();
}
