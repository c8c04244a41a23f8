#include "fakes/fakecommandrunner.h"
#include "kinds/values/valuesactions.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxdisplay.h"
#include "platform/linux/linuxlinks.h"
#include "platform/linux/linuxsound.h"
#include "platform/linux/linuxvalues.h"
#include "platform/services.h"
#include "sandboxes.h"
#include "support/xvfbdisplay.h"
#include "valuestesthelpers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &content, bool executable = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString sinkVolume(const PulseSandbox &pulse) {
    return pulse.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
}

} // namespace

TEST(ChannelVolumes, FollowTheChannelsOfTheSink) {
    struct Case {
        const char *listing;
        QStringList expected;
    };
    const Case cases[] = {
        {"Volume: front-left: 65536 / 100% / 0.00 dB,   front-right: 65536 / 100% / 0.00 dB\n"
         "        balance 0.00",
         {"19660", "45874"}},
        {"Volume: mono: 32768 /  50% / -18.06 dB", {"32767"}},
        {"Volume: front-left: 1 / 0%,   front-right: 1 / 0%,   rear-left: 1 / 0%,   "
         "rear-right: 1 / 0%,   front-center: 1 / 0%,   lfe: 1 / 0%",
         {"19660", "45874", "19660", "45874", "32767", "32767"}},
        {"", {"19660", "45874"}},
        {"garbage without channels", {"19660", "45874"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linuxvalues::channelVolumes(QString::fromUtf8(c.listing), 19660, 45874),
                  c.expected)
            << c.listing;
}

TEST(ConnectedOutputs, AreTheConnectedLinesOfTheQuery) {
    const QString query = QStringLiteral(
        "Screen 0: minimum 8 x 8, current 3840 x 1080, maximum 32767 x 32767\n"
        "eDP-1 connected primary 1920x1080+0+0 (normal left inverted right) 344mm x 193mm\n"
        "   1920x1080     60.02*+\n"
        "HDMI-1 disconnected (normal left inverted right x axis y axis)\n"
        "DP-1 connected 1920x1080+1920+0 (normal) 527mm x 296mm\n"
        "DP-2 unknown connection\n");
    EXPECT_EQ(linuxvalues::connectedOutputs(query), QStringList({"eDP-1", "DP-1"}));
    EXPECT_TRUE(linuxvalues::connectedOutputs(QString()).isEmpty());
}

TEST(LinkTarget, KeepsAddressesAndMakesFilesAndBareHostsOpenable) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a b.txt"));
    writeFile(file, "x");
    const struct {
        QString link;
        QString expected;
    } cases[] = {
        {QStringLiteral("https://www.example.com/a?b=1"),
         QStringLiteral("https://www.example.com/a?b=1")},
        {QStringLiteral("  ftp://host/x  "), QStringLiteral("ftp://host/x")},
        {QStringLiteral("mailto:someone@example.com"),
         QStringLiteral("mailto:someone@example.com")},
        {QStringLiteral("www.baidu.com"), QStringLiteral("http://www.baidu.com")},
        {QStringLiteral("--help"), QStringLiteral("./--help")},
        {file, file},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linuxvalues::linkTarget(c.link), c.expected) << c.link.toStdString();
}

// Without the tools every effect says what to install.
TEST(LinuxValueEffects, MissingToolsNameThePackageToInstall) {
    QTemporaryDir empty;
    QTemporaryDir noBacklight;
    ScopedEnv env;
    env.set("PATH", empty.path());
    env.set("DISPLAY", QStringLiteral(":1"));
    FakeCommandRunner runner;
    LinuxSound sound(runner);
    LinuxDisplay display(runner, noBacklight.path());
    LinuxLinks links(runner);
    EXPECT_EQ(sound.setVolume(100, 100),
              QStringLiteral("【调整音量】未找到 pactl 命令，请安装 pulseaudio-utils 软件包"));
    EXPECT_EQ(
        sound.beep(800, 500),
        QStringLiteral("【播放蜂鸣声】未找到 paplay 或 aplay 命令，请安装 pulseaudio-utils 或 "
                       "alsa-utils 软件包"));
    EXPECT_EQ(
        display.setBrightness(40),
        QStringLiteral("【设置屏幕亮度】未找到 xrandr 命令，请安装 x11-xserver-utils 软件包"));
    EXPECT_EQ(links.openLink(QStringLiteral("https://example.com/")),
              QStringLiteral("【打开链接】未找到 xdg-open 命令，请安装 xdg-utils 软件包"));
    writeFile(noBacklight.filePath(QStringLiteral("intel_backlight")), "");
    EXPECT_EQ(
        display.setBrightness(40),
        QStringLiteral("【设置屏幕亮度】未找到 brightnessctl 命令，请安装 brightnessctl 软件包"));
    EXPECT_TRUE(runner.calls().isEmpty());
}

TEST(LinuxValueEffects, BeepRefusesFrequenciesTheOutputCannotCarry) {
    StubTools tools({QStringLiteral("paplay")});
    ScopedEnv env;
    env.set("PATH", tools.dir());
    FakeCommandRunner runner;
    LinuxSound desktop(runner);
    EXPECT_TRUE(desktop.beep(0, 500).startsWith(QStringLiteral("【播放蜂鸣声】频率 0 赫兹")));
    EXPECT_TRUE(
        desktop.beep(30000, 500).startsWith(QStringLiteral("【播放蜂鸣声】频率 30000 赫兹")));
    EXPECT_EQ(desktop.beep(800, 0), QString());
    ASSERT_TRUE(desktop.waitForBeeps(10000));
    EXPECT_TRUE(runner.calls().isEmpty());
    // A playable beep reaches the player with a sound file.
    EXPECT_EQ(desktop.beep(800, 20), QString());
    ASSERT_TRUE(desktop.waitForBeeps(10000));
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].program, tools.path(QStringLiteral("paplay")));
    ASSERT_EQ(calls[0].arguments.size(), 1);
    EXPECT_TRUE(calls[0].arguments[0].endsWith(QStringLiteral(".wav")));
    EXPECT_FALSE(QFile::exists(calls[0].arguments[0])) << "the sound file was left behind";
}

TEST(LinuxValueEffects, BrightnessGoesToTheBacklightWhenThereIsOne) {
    StubTools tools({QStringLiteral("brightnessctl"), QStringLiteral("xrandr")});
    QTemporaryDir backlight;
    writeFile(backlight.filePath(QStringLiteral("intel_backlight")), "");
    ScopedEnv env;
    env.set("PATH", tools.dir());
    FakeCommandRunner runner;
    LinuxDisplay desktop(runner, backlight.path());
    const Services services{.runner = &runner, .display = &desktop};
    for (int level : {40, 0, 250}) {
        runner.clear();
        EXPECT_EQ(monitorBrightness(services, level).error, QString());
        const QList<FakeCommandRunner::Call> calls = runner.calls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].program, tools.path(QStringLiteral("brightnessctl")));
        const QString percent = QString::number(std::min(level, 100)) + QLatin1Char('%');
        EXPECT_EQ(calls[0].arguments, QStringList({"--class=backlight", "set", percent}));
    }
}

TEST(LinuxValueEffects, BrightnessWithoutBacklightDimsEveryConnectedOutput) {
    StubTools tools({QStringLiteral("xrandr")});
    QTemporaryDir noBacklight;
    ScopedEnv env;
    env.set("PATH", tools.dir());
    env.set("DISPLAY", QStringLiteral(":5"));
    FakeCommandRunner runner;
    ProcessRun query;
    query.started = query.finished = true;
    query.exitCode = 0;
    query.output = "Screen 0: minimum 8 x 8\neDP-1 connected primary 1920x1080+0+0\n"
                   "HDMI-1 disconnected\nDP-1 connected 1920x1080+1920+0\n";
    const QString xrandr = tools.path(QStringLiteral("xrandr"));
    runner.scriptRun(xrandr, query);
    LinuxDisplay desktop(runner, noBacklight.path());
    EXPECT_EQ(desktop.setBrightness(35), QString());
    const QList<FakeCommandRunner::Call> calls = runner.calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].arguments, QStringList({"--query"}));
    EXPECT_EQ(calls[1].arguments, QStringList({"--output", "eDP-1", "--brightness", "0.35"}));
    EXPECT_EQ(calls[2].arguments, QStringList({"--output", "DP-1", "--brightness", "0.35"}));

    env.unset("DISPLAY");
    EXPECT_TRUE(desktop.setBrightness(35).contains(QStringLiteral("DISPLAY")));
}

TEST(LinuxValueEffects, BrightnessIsReadBackFromXrandrOnXvfb) {
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed";
    XvfbDisplay x(QSize(640, 480));
    if (!x.ok())
        GTEST_SKIP() << x.why().toStdString();
    QTemporaryDir noBacklight;
    ScopedEnv env;
    env.set("DISPLAY", x.display());
    LinuxCommandRunner runner;
    LinuxDisplay desktop(runner, noBacklight.path());
    for (int level : {40, 75}) {
        ASSERT_EQ(desktop.setBrightness(level), QString());
        QProcess verbose;
        verbose.start(QStringLiteral("xrandr"), {QStringLiteral("--verbose")});
        ASSERT_TRUE(verbose.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(verbose.readAll());
        EXPECT_TRUE(out.contains(QStringLiteral("Brightness: %1").arg(level / 100.0, 0, 'f', 2)))
            << out.toStdString();
    }
}

TEST(LinuxValueEffects, VolumeIsAppliedToTheDefaultSink) {
    PulseSandbox pulse;
    if (!pulse.ok())
        GTEST_SKIP() << pulse.why().toStdString();
    ScopedEnv env;
    pulse.pointClientsAt(env);
    LinuxCommandRunner runner;
    LinuxSound desktop(runner);
    const Services services{.runner = &runner, .sound = &desktop};
    const struct {
        int left, right, rawLeft, rawRight;
    } cases[] = {
        {30, 70, 19660, 45874}, {50, 0, 32767, 32767}, {0, 0, 0, 0}, {100, 100, 65535, 65535}};
    for (const auto &c : cases) {
        EXPECT_EQ(audioVolume(services, c.left, c.right).error, QString());
        const QString now = sinkVolume(pulse);
        EXPECT_TRUE(now.contains(QStringLiteral("front-left: %1 /").arg(c.rawLeft)) &&
                    now.contains(QStringLiteral("front-right: %1 /").arg(c.rawRight)))
            << c.left << "|" << c.right << ": " << now.toStdString();
    }
}

TEST(LinuxValueEffects, VolumeWithoutSoundServerSaysSo) {
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "pactl is not installed";
    QTemporaryDir dir;
    ScopedEnv env;
    env.set("PULSE_SERVER", QStringLiteral("unix:") + dir.filePath(QStringLiteral("none.sock")));
    env.set("HOME", dir.path());
    env.set("XDG_RUNTIME_DIR", dir.path());
    LinuxCommandRunner runner;
    LinuxSound desktop(runner);
    const QString error = desktop.setVolume(100, 100);
    EXPECT_TRUE(error.startsWith(QStringLiteral("【调整音量】无法连接声音服务")))
        << error.toStdString();
}

// xdg-open hands the address to the browser the desktop has chosen: here a handler of a
// temporary XDG folder that writes down what it was given.
TEST(LinuxValueEffects, LinkIsOpenedThroughXdgOpen) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        GTEST_SKIP() << "xdg-open is not installed (xdg-utils)";
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("opened.txt"));
    const QString handler = dir.filePath(QStringLiteral("browser.sh"));
    writeFile(handler,
              QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(opened).toUtf8(),
              true);
    QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
    QDir(dir.path()).mkpath(QStringLiteral("config"));
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    writeFile(dir.filePath(QStringLiteral("data/applications/vellorin-test-browser.desktop")),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Test browser\nExec=%1 %u\n"
                             "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n")
                  .arg(handler)
                  .toUtf8());
    writeFile(dir.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/http=vellorin-test-browser.desktop\n"
              "x-scheme-handler/https=vellorin-test-browser.desktop\n");
    ScopedEnv env;
    env.set("HOME", dir.filePath(QStringLiteral("home")));
    env.set("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
    env.set("XDG_DATA_DIRS", dir.filePath(QStringLiteral("data")));
    env.set("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    env.set("DISPLAY", QStringLiteral(":999"));
    for (const char *name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_DESKTOP", "KDE_FULL_SESSION",
          "GNOME_DESKTOP_SESSION_ID", "BROWSER", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"})
        env.unset(name);

    LinuxCommandRunner runner;
    LinuxLinks desktop(runner);
    const Services services{.runner = &runner, .linkOpener = &desktop};
    EXPECT_EQ(openWebFromUrl(services, QStringLiteral("https://www.example.com/a?b=1")).error,
              QString());
    EXPECT_EQ(openWebFromUrl(services, QStringLiteral("www.example.org")).error, QString());
    ASSERT_TRUE(waitFor([&] { return fileBytes(opened).count('\n') >= 2; }))
        << "the handler was not started: " << fileBytes(opened).toStdString();
    QStringList got =
        QString::fromUtf8(fileBytes(opened)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    got.sort(); // the two openers run side by side
    EXPECT_EQ(got, QStringList({"http://www.example.org", "https://www.example.com/a?b=1"}));
}
