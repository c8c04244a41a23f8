#include "fakes/fakecommandrunner.h"
#include "platform/linux/linuxservices.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

namespace {

// systemctl list-units --plain --no-legend as systemd 252 prints it: a missing unit marked
// with a bullet, a failed one, units starting and stopping, a unit that is not a service and a
// line cut short.
const QString FIXTURE_LIST = QStringLiteral(
    "accounts-daemon.service       loaded    active       running      Accounts Service\n"
    "● apache2.service               not-found inactive     dead         apache2.service\n"
    "cron.service                  loaded    active       running      Regular background "
    "program processing daemon\n"
    "  ssh.service                 loaded    failed       failed       OpenBSD Secure Shell "
    "server\n"
    "systemd-fsck@dev-sda1.service loaded    activating   start        File System Check on "
    "/dev/sda1\n"
    "nginx.service                 loaded    deactivating stop-sigterm 高性能网页服务器\n"
    "dev-sda1.device               loaded    active       plugged      /dev/sda1\n"
    "broken.service loaded\n"
    "\n");

ServiceRecord rec(const QString &name, const QString &display, ServiceState state) {
    return {name, display, QStringLiteral("service"), state};
}

ProcessRun exited(int code, const QByteArray &output) {
    ProcessRun run;
    run.started = run.finished = true;
    run.exitCode = code;
    run.output = output;
    return run;
}

} // namespace

TEST(LinuxServices, ListUnitsGivesTheServicesInItsOrder) {
    const QList<ServiceRecord> expected = {
        rec("accounts-daemon.service", "Accounts Service", ServiceState::Running),
        rec("apache2.service", "apache2.service", ServiceState::Stopped),
        rec("cron.service", "Regular background program processing daemon", ServiceState::Running),
        rec("ssh.service", "OpenBSD Secure Shell server", ServiceState::Stopped),
        rec("systemd-fsck@dev-sda1.service", "File System Check on /dev/sda1",
            ServiceState::StartPending),
        rec("nginx.service", "高性能网页服务器", ServiceState::StopPending),
    };
    EXPECT_EQ(parseSystemctlList(FIXTURE_LIST), expected);
    EXPECT_TRUE(parseSystemctlList(QString()).isEmpty());
}

// Installed services that are not loaded can be started too, so they are listed as stopped; the
// unit files give every service its start type.
TEST(LinuxServices, UnitFilesAddTheServicesThatAreNotLoaded) {
    const QString files = QStringLiteral("ssh.service                 enabled  enabled\n"
                                         "getty@.service              enabled  enabled\n"
                                         "rsync.service               disabled enabled\n"
                                         "tmp.mount                   static   -\n"
                                         "\n");
    const QList<ServiceRecord> loaded = {
        rec("ssh.service", "OpenBSD Secure Shell server", ServiceState::Running)};
    ServiceRecord ssh = loaded.first();
    ssh.startType = ServiceStartType::Auto;
    ServiceRecord rsync = rec("rsync.service", "rsync.service", ServiceState::Stopped);
    rsync.startType = ServiceStartType::Disabled;
    EXPECT_EQ(mergeUnitFiles(loaded, files), (QList<ServiceRecord>{ssh, rsync}));
    EXPECT_EQ(mergeUnitFiles({}, QString()), QList<ServiceRecord>());
}

TEST(LinuxServices, ShowGivesDescriptionStartTypeAndState) {
    const std::pair<const char *, ServiceDetails> details[] = {
        {"Description=OpenBSD Secure Shell server\nUnitFileState=enabled\n",
         {"OpenBSD Secure Shell server", ServiceStartType::Auto}},
        {"UnitFileState=disabled\nDescription=a=b\n", {"a=b", ServiceStartType::Disabled}},
        {"Description=x\nUnitFileState=masked\n", {"x", ServiceStartType::Disabled}},
        {"Description=x\nUnitFileState=static\n", {"x", ServiceStartType::Demand}},
        {"Description=x\nUnitFileState=\n", {"x", ServiceStartType::Unknown}},
        {"", {"", ServiceStartType::Unknown}},
    };
    for (const auto &[text, d] : details)
        EXPECT_EQ(parseSystemctlDetails(QString::fromUtf8(text)), d) << text;

    const std::pair<const char *, ServiceState> states[] = {
        {"LoadState=loaded\nActiveState=active\nSubState=running\nFreezerState=running\n",
         ServiceState::Running},
        {"LoadState=loaded\nActiveState=active\nSubState=running\nFreezerState=frozen\n",
         ServiceState::Paused},
        {"LoadState=loaded\nActiveState=inactive\nSubState=dead\nFreezerState=running\n",
         ServiceState::Stopped},
        {"LoadState=loaded\nActiveState=failed\nSubState=failed\n", ServiceState::Stopped},
        {"LoadState=loaded\nActiveState=activating\n", ServiceState::StartPending},
        {"LoadState=loaded\nActiveState=deactivating\n", ServiceState::StopPending},
        {"LoadState=not-found\nActiveState=inactive\n", ServiceState::Unknown},
        {"", ServiceState::Unknown},
    };
    for (const auto &[text, state] : states)
        EXPECT_EQ(parseSystemctlState(QString::fromUtf8(text)), state) << text;
}

// Without a running systemd the loaded units cannot be read: the unit files are still listed,
// with their start types, their states unknown and the reason given.
TEST(LinuxServices, AListWithoutRunningSystemdSaysWhyItsStatesAreUnknown) {
    FakeCommandRunner runner;
    runner.scriptRun("systemctl",
                     exited(1, "System has not been booted with systemd as init system (PID 1). "
                               "Can't operate.\nFailed to connect to bus: Host is down\n"),
                     "list-units");
    runner.scriptRun("systemctl",
                     exited(0, "ssh.service enabled enabled\ncron.service disabled enabled\n"
                               "getty@.service static -\nrescue.service static -\n"),
                     "list-unit-files");
    const ServiceListing listing = LinuxServices(runner).list();
    EXPECT_EQ(listing.error, "无法读取服务状态：systemctl 执行失败（退出码 1）System has not "
                             "been booted with systemd as init system (PID 1). Can't operate.");
    const QList<ServiceRecord> expected = {
        {"ssh.service", "ssh.service", "service", ServiceState::Unknown, ServiceStartType::Auto},
        {"cron.service", "cron.service", "service", ServiceState::Unknown,
         ServiceStartType::Disabled},
        {"rescue.service", "rescue.service", "service", ServiceState::Unknown,
         ServiceStartType::Demand}};
    EXPECT_EQ(listing.services, expected);
}

// The verbs only ever reach the recording runner: there is no systemd of our own here, and
// the host's services are never touched.
TEST(LinuxServices, SystemctlIsRunWithArgumentListsAndATimeLimit) {
    FakeCommandRunner runner;
    runner.scriptRun("systemctl", exited(0, FIXTURE_LIST.toUtf8()));
    LinuxServices systemd(runner);
    // The loaded services, then the one the unit file listing adds: the line cut short.
    EXPECT_EQ(systemd.list().services.size(), 7);
    systemd.details("-x; reboot");
    systemd.state("ssh.service");
    for (ServiceVerb verb :
         {ServiceVerb::Start, ServiceVerb::Stop, ServiceVerb::Pause, ServiceVerb::Continue})
        EXPECT_EQ(systemd.control("ssh.service", verb), "");
    const QList<QStringList> expected = {
        {"list-units", "--type=service", "--all", "--plain", "--no-legend", "--no-pager"},
        {"list-unit-files", "--type=service", "--no-legend", "--no-pager"},
        {"show", "--property=Description,UnitFileState", "--", "-x; reboot"},
        {"show", "--property=LoadState,ActiveState,SubState,FreezerState", "--", "ssh.service"},
        {"start", "--", "ssh.service"},
        {"stop", "--", "ssh.service"},
        {"freeze", "--", "ssh.service"},
        {"thaw", "--", "ssh.service"},
    };
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (qsizetype i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].way, FakeCommandRunner::Way::Waited) << i;
        EXPECT_EQ(calls[i].program, "systemctl") << i;
        EXPECT_EQ(calls[i].arguments, expected[i]) << i;
        EXPECT_EQ(calls[i].timeLimitMs, INT_SYSTEMCTL_TIME_LIMIT_MS) << i;
    }
}

TEST(LinuxServices, AFailedOrHungChangeIsReported) {
    ProcessRun hung;
    hung.started = true;
    hung.timedOut = true;
    const struct {
        const char *what;
        ProcessRun run;
        QString error;
    } cases[] = {
        {"done", exited(0, {}), ""},
        {"refused", exited(4, "Failed to start x.service: Access denied\n"),
         "“x.service”：systemctl start 失败（4）Failed to start x.service: Access denied"},
        {"hung", hung, "“x.service”：systemctl start 在 30 秒内没有结束"},
        {"not started", ProcessRun{}, "无法启动 systemctl"},
    };
    for (const auto &c : cases) {
        FakeCommandRunner runner;
        runner.scriptRun("systemctl", c.run);
        EXPECT_EQ(LinuxServices(runner).control("x.service", ServiceVerb::Start), c.error)
            << c.what;
    }
}
