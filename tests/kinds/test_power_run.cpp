#include "platform/windows/nircmd.h"
#include "powerrunsupport.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include "platform/linux/linuxcommandrunner.h"
#include "sandboxes.h"
#endif

namespace {

struct Expected {
    int kind;
    QString start;
};

// The Windows side: every kind reaches nircmd.exe or shutdown with its exact arguments.
TEST_F(PowerRunTest, WindowsSideStartsNircmdAndShutdownWithTheExactArguments) {
    QFile utility(home.file("nircmd.exe"));
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.close();
    WindowsPowerSide desktop(runner);
    start(desktop, runner);
    const QString nircmd = "native " + nircmdPath() + " | ";
    const QList<Expected> expected = {
        {2, nircmd + "mutesysvolume 1"},
        {3, nircmd + "mutesysvolume 0"},
        {5, nircmd + "screensaver"},
        {6, nircmd + "monitor off"},
        {7, nircmd + "lockws"},
        {8, "waited shutdown [/l,/f]"},
        {9, "waited shutdown [/r,/f,/t,0]"},
        {10, "waited shutdown [/s,/f,/t,0]"},
        {37, nircmd + "standby force"},
        {38, nircmd + "hibernate force"},
        {45, nircmd + "mutesysvolume 1 microphone"},
        {46, nircmd + "mutesysvolume 0 microphone"},
    };
    for (int i = 0; i < expected.size(); ++i)
        createThroughEditor(expected[i].kind, 10.0 * (i + 1));
    EXPECT_TRUE(runner.calls().isEmpty()); // writing a task performs nothing
    armAll();
    for (const Expected &e : expected) {
        runFor(10);
        EXPECT_EQ(describeStarts(runner.calls()), QStringList{e.start}) << e.kind;
        runner.clear();
    }
    EXPECT_EQ(logStatuses(), QList<int>(expected.size(), 0));
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(PowerRunTest, WithoutNircmdTheRunFailsButShutdownStillCountsAsDone) {
    WindowsPowerSide desktop(runner);
    start(desktop, runner);
    createThroughEditor(2, 10);
    createThroughEditor(8, 20);
    armAll();
    runFor(10);
    runFor(10);
    EXPECT_EQ(logStatuses(), QList<int>({1, 0}));
    EXPECT_EQ(errorTexts(), QStringList{"nircmd.exe 未找到，请下载后放入程序目录！"});
}

#ifdef Q_OS_LINUX

const QStringList LINUX_TOOLS = {"loginctl", "systemctl", "xset", "xdg-screensaver", "pactl"};

ProcessRun exited(int code, const QByteArray &output) {
    ProcessRun run;
    run.started = run.finished = true;
    run.exitCode = code;
    run.output = output;
    return run;
}

// Logging off, restarting, shutting down, suspending, hibernating and locking are only ever
// recorded: the stand-ins on PATH let the side find its tools, the fake runner starts none.
TEST_F(PowerRunTest, LinuxSessionAndPowerKindsGoToLogindAndSystemd) {
    StubTools tools(LINUX_TOOLS);
    ScopedEnv env;
    env.set("PATH", tools.dir());
    env.set("XDG_SESSION_ID", "c7");
    LinuxPowerSide desktop(runner);
    start(desktop, runner);
    const QString loginctl = "waited " + tools.path("loginctl");
    const QString systemctl = "waited " + tools.path("systemctl");
    const QList<Expected> expected = {
        {7, loginctl + " [lock-session]"}, {8, loginctl + " [terminate-session,c7]"},
        {9, systemctl + " [reboot]"},      {10, systemctl + " [poweroff]"},
        {37, systemctl + " [suspend]"},    {38, systemctl + " [hibernate]"},
    };
    for (int i = 0; i < expected.size(); ++i)
        createThroughEditor(expected[i].kind, 10.0 * (i + 1));
    armAll();
    for (const Expected &e : expected) {
        runFor(10);
        EXPECT_EQ(describeStarts(runner.calls()), QStringList{e.start}) << e.kind;
        runner.clear();
    }
    EXPECT_EQ(logStatuses(), QList<int>(expected.size(), 0));
    EXPECT_TRUE(errorTexts().isEmpty());
}

struct EffectCase {
    QString name;
    QStringList tools;                          // stand-ins on PATH
    QList<QPair<QString, ProcessRun>> scripted; // tool -> what it answers
    bool display = true;
    std::function<QString(LinuxPowerSide &)> effect;
    QStringList starts; // tool and arguments, in order
    QString error;
};

TEST(LinuxPowerSideTest, ChecksWhatItReliesOnAndNamesWhatIsMissing) {
    auto lock = [](LinuxPowerSide &d) { return d.session.lockWorkstation(); };
    auto monitor = [](LinuxPowerSide &d) { return d.display.monitorOff(); };
    const QList<EffectCase> cases = {
        {"lock through logind", LINUX_TOOLS, {}, true, lock, {"loginctl [lock-session]"}, ""},
        {"lock falls back to xdg-screensaver",
         LINUX_TOOLS,
         {{"loginctl", exited(1, "Caller does not belong to any known session")}},
         true,
         lock,
         {"loginctl [lock-session]", "xdg-screensaver [lock]"},
         ""},
        {"lock fails both ways",
         LINUX_TOOLS,
         {{"loginctl", exited(1, "no session")}, {"xdg-screensaver", exited(3, "no locker")}},
         true,
         lock,
         {"loginctl [lock-session]", "xdg-screensaver [lock]"},
         "【锁定系统】loginctl 执行失败（退出码 1）：no session；xdg-screensaver 执行失败（退出码 "
         "3）：no locker"},
        {"no lock tool installed",
         {"xset"},
         {},
         true,
         lock,
         {},
         "【锁定系统】未找到 loginctl 命令，请安装 systemd 软件包；未找到 xdg-screensaver 命令，"
         "请安装 xdg-utils 软件包"},
        {"monitor off with DPMS",
         LINUX_TOOLS,
         {{"xset", exited(0, "DPMS (Energy Star):\n  Standby: 600\n  DPMS is Enabled\n")}},
         true,
         monitor,
         {"xset [q]", "xset [dpms,force,off]"},
         ""},
        // xset exits 0 on a server without DPMS, so only the query can tell.
        {"monitor off without DPMS",
         LINUX_TOOLS,
         {{"xset", exited(0, "Screen Saver:\n  prefer blanking:  yes\n"
                             "Server does not have the DPMS Extension\n")}},
         true,
         monitor,
         {"xset [q]"},
         "【关闭显示器】当前 X 服务器不支持 DPMS 电源管理，无法关闭显示器"},
        {"monitor off without a display",
         LINUX_TOOLS,
         {},
         false,
         monitor,
         {},
         "【关闭显示器】没有可用的 X11 显示（未设置 DISPLAY），本功能需要在 X11 桌面中使用"},
        {"screen saver without xset",
         {"pactl"},
         {},
         true,
         [](LinuxPowerSide &d) { return d.display.startScreenSaver(); },
         {},
         "【启动屏幕保护程序】未找到 xset 命令，请安装 x11-xserver-utils 软件包"},
        {"suspend refused",
         LINUX_TOOLS,
         {{"systemctl", exited(1, "Access denied\n")}},
         true,
         [](LinuxPowerSide &d) { return d.session.standby(); },
         {"systemctl [suspend]"},
         "【系统待机】systemctl 执行失败（退出码 1）：Access denied"},
        {"no sound server",
         LINUX_TOOLS,
         {{"pactl", exited(1, "Connection failure: Connection refused")}},
         true,
         [](LinuxPowerSide &d) { return d.sound.setMicrophoneMute(true); },
         {"pactl [set-source-mute,@DEFAULT_SOURCE@,1]"},
         "【禁用话筒设备】无法连接声音服务（Connection failure: Connection refused），请安装并启动 "
         "pulseaudio 或 pipewire-pulse"},
    };
    for (const EffectCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        StubTools tools(c.tools);
        ScopedEnv env;
        env.set("PATH", tools.dir());
        if (c.display)
            env.set("DISPLAY", ":424242"); // never opened: the runner is a fake
        else
            env.unset("DISPLAY");
        FakeCommandRunner runner;
        for (const auto &[tool, run] : c.scripted)
            runner.scriptRun(tools.path(tool), run);
        LinuxPowerSide desktop(runner);
        EXPECT_EQ(c.effect(desktop), c.error);
        QStringList starts;
        for (QString s : describeStarts(runner.calls()))
            starts.append(s.remove("waited " + tools.dir() + "/"));
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(PowerRunTest, WithoutPactlAMuteTaskFailsAndNamesThePackage) {
    QTemporaryDir emptyPath;
    ScopedEnv env;
    env.set("PATH", emptyPath.path());
    LinuxCommandRunner real;
    LinuxPowerSide desktop(real);
    start(desktop, real);
    createThroughEditor(2, 10);
    armAll();
    runFor(10);
    EXPECT_EQ(logStatuses(), QList<int>{1});
    EXPECT_EQ(errorTexts(),
              QStringList{"【系统静音】未找到 pactl 命令，请安装 pulseaudio-utils 软件包"});
}

#endif

} // namespace
