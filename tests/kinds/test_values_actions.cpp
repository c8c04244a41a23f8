#include "fakes/fakecommandrunner.h"
#include "fakes/fakedesktopset.h"
#include "kinds/values/valuesactions.h"
#include "platform/services.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/windisplay.h"
#include "platform/windows/winsound.h"
#include "support/temphome.h"
#include "valuestesthelpers.h"

#ifdef Q_OS_LINUX
#include "platform/linux/linuxcommandrunner.h"
#endif
#ifdef Q_OS_WIN
#include "platform/windows/wincommandrunner.h"
#endif

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

TEST(RawVolumeLevel, IsThePercentageOfTheFullScaleTruncated) {
    const std::pair<int, int> cases[] = {{0, 0},       {1, 655},     {50, 32767},
                                         {100, 65535}, {150, 65535}, {-5, 0}};
    for (const auto &[percent, raw] : cases)
        EXPECT_EQ(rawVolumeLevel(percent), raw) << percent;
}

TEST(AudioVolume, RightZeroTakesTheLeftLevel) {
    FakeSound desktop;
    const Services services{.sound = &desktop};
    const struct {
        int left, right;
        const char *call;
    } cases[] = {{50, 0, "setVolume 32767 32767"},
                 {0, 0, "setVolume 0 0"},
                 {30, 70, "setVolume 19660 45874"},
                 {100, 1, "setVolume 65535 655"}};
    for (const auto &c : cases) {
        desktop.clear();
        EXPECT_TRUE(audioVolume(services, c.left, c.right).ok());
        EXPECT_EQ(desktop.calls(), QStringList({c.call}));
    }
}

TEST(ValuesActions, HandTheirValuesToTheDesktopAndReportItsAnswer) {
    FakeDesktopSet desktop;
    const Services services = desktop.services();
    EXPECT_TRUE(playBeep(services, 800, 500).ok());
    EXPECT_TRUE(monitorBrightness(services, 40).ok());
    EXPECT_TRUE(openWebFromUrl(services, QStringLiteral("https://www.example.com/")).ok());
    EXPECT_EQ(desktop.calls(), QStringList({"beep 800 500", "setBrightness 40",
                                            "openLink https://www.example.com/"}));
    desktop.setError(QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！"));
    EXPECT_EQ(monitorBrightness(services, 40).error,
              QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！"));
}

TEST(ExecuteCommands, StartsTheNonBlankLinesInOrderAsTyped) {
    FakeCommandRunner runner;
    const Services services{&runner};
    const QString text =
        QStringLiteral("echo one\r\n\n   \n  ls -l \"a b\"  \r\techo $HOME | wc\n\t\n");
    EXPECT_TRUE(executeCommands(services, text).ok());
    QStringList started;
    for (const FakeCommandRunner::Call &c : runner.calls()) {
        EXPECT_EQ(c.way, FakeCommandRunner::Way::ShellDetached);
        started.append(c.program);
    }
    EXPECT_EQ(started, QStringList({"echo one", "  ls -l \"a b\"  ", "\techo $HOME | wc"}));
    runner.clear();
    EXPECT_TRUE(executeCommands(services, QStringLiteral("\n \n")).ok());
    EXPECT_TRUE(runner.calls().isEmpty());
}

#ifdef Q_OS_LINUX
TEST(ExecuteCommands, LinesRunThroughTheShell) {
    QTemporaryDir dir;
    LinuxCommandRunner runner;
    const Services services{&runner};
    const QString d = dir.path();
    const QString text = QStringLiteral("echo first > '%1/1.txt'\n\n"
                                        "cd '%1' && printf '%s' \"$((6*7))\" > 2.txt\n"
                                        "   \n"
                                        "touch '%1/3 with blank.txt'\n")
                             .arg(d);
    EXPECT_TRUE(executeCommands(services, text).ok());
    ASSERT_TRUE(waitFor([&] {
        return QDir(d).entryList(QDir::Files).size() == 3 &&
               fileBytes(d + QStringLiteral("/2.txt")) == "42";
    })) << QDir(d).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fileBytes(d + QStringLiteral("/1.txt")), "first\n");
}
#endif

#ifdef Q_OS_WIN
TEST(ExecuteCommands, LinesRunThroughCmd) {
    QTemporaryDir dir;
    WinCommandRunner runner;
    const Services services{&runner};
    const QString d = QDir::toNativeSeparators(dir.path());
    const QString text = QStringLiteral("echo first>\"%1\\1.txt\"\n\n"
                                        "cd /d \"%1\" && echo 42>2.txt\n"
                                        "   \n"
                                        "echo.>\"%1\\3 with blank.txt\"\n")
                             .arg(d);
    EXPECT_TRUE(executeCommands(services, text).ok());
    ASSERT_TRUE(waitFor([&] {
        return QDir(d).entryList(QDir::Files).size() == 3 &&
               fileBytes(dir.filePath(QStringLiteral("2.txt"))) == "42\r\n";
    })) << QDir(d).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("1.txt"))), "first\r\n");
}
#endif

TEST(SetClipboardText, PutsTheTextOnTheClipboardFromARunThread) {
    ClipboardHost host;
    const Services services{.host = &host};
    const QString text = QStringLiteral("第一行 text\n二 ✓ 😀\n");
    ActionResult result = ActionResult::failure(QStringLiteral("not run"));
    std::thread run([&] { result = setClipboardText(services, text); });
    // The run waits for this thread, which must keep its event loop going meanwhile.
    waitFor([&] { return QGuiApplication::clipboard()->text() == text; });
    run.join();
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // On the GUI thread itself (an editor's test) it is set at once.
    EXPECT_TRUE(setClipboardText(services, QStringLiteral("again")).ok());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("again"));
}

TEST(SetClipboardText, ARefusedOrMissingClipboardIsTheClipboardError) {
    RefusingHost refusing;
    EXPECT_EQ(setClipboardText(Services{.host = &refusing}, QStringLiteral("x")).error,
              QStringLiteral("文本中存在不支持的编码，无法复制到剪切板"));
    EXPECT_EQ(setClipboardText(Services{}, QStringLiteral("x")).error,
              QStringLiteral("文本中存在不支持的编码，无法复制到剪切板"));
}

// The Windows side: one start of nircmd.exe each, and the missing utility as the error text.
class ValuesOnWindows : public HomeTest {};

TEST_F(ValuesOnWindows, StartsNircmdWithTheExactArguments) {
    FakeCommandRunner runner;
    WinSound sound(runner);
    WinDisplay display(runner);
    const Services services{.runner = &runner, .sound = &sound, .display = &display};
    EXPECT_EQ(audioVolume(services, 50, 0).error, STR_NIRCMD_MISSING);
    EXPECT_EQ(playBeep(services, 800, 500).error, STR_NIRCMD_MISSING);
    EXPECT_EQ(monitorBrightness(services, 40).error, STR_NIRCMD_MISSING);
    EXPECT_EQ(runner.nativeStarts(nircmdPath()),
              QStringList({"setvolume 0 32767 32767", "beep 800 500", "setbrightness 40"}));
    for (const FakeCommandRunner::Call &c : runner.calls())
        EXPECT_FALSE(c.wait);

    QFile utility(nircmdPath());
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.close();
    EXPECT_TRUE(audioVolume(services, 100, 30).ok());
    EXPECT_EQ(runner.nativeStarts(nircmdPath()).last(), QStringLiteral("setvolume 0 65535 19660"));
}
