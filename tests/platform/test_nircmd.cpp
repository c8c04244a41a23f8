#include "fakes/fakecommandrunner.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/windisplay.h"
#include "platform/windows/winquote.h"
#include "platform/windows/winsession.h"
#include "platform/windows/winsound.h"
#include "support/temphome.h"
#include "wincmdline.h"

#include <QFile>

#include <functional>

namespace {

struct BuilderCase {
    QString built;
    QString expected;
};

TEST(NircmdArguments, EveryEffectBuildsItsExactString) {
    using namespace nircmd;
    const ProcessTarget byName{QStringLiteral("notepad.exe"), QString()};
    const ProcessTarget byPid{QString(), QStringLiteral("1234")};
    const BuilderCase cases[] = {
        {systemMute(true), "mutesysvolume 1"},
        {systemMute(false), "mutesysvolume 0"},
        {microphoneMute(true), "mutesysvolume 1 microphone"},
        {microphoneMute(false), "mutesysvolume 0 microphone"},
        {monitorOff(), "monitor off"},
        {screenSaver(), "screensaver"},
        {lockWorkstation(), "lockws"},
        {standby(), "standby force"},
        {hibernate(), "hibernate force"},
        {setVolume(32767, 65535), "setvolume 0 32767 65535"},
        {beep(800, 500), "beep 800 500"},
        {setBrightness(70), "setbrightness 70"},
        {sendKeyPress("ctrl+a ctrl+c F12 enter"), "sendkeypress ctrl+a ctrl+c F12 enter"},
        {cursor(CursorMove::OnScreen, 100, 200), "setcursor 100 200"},
        {cursor(CursorMove::InWindow, 10, 20), "setcursorwin 10 20"},
        {cursor(CursorMove::Relative, -5, 7), "movecursor -5 7"},
        {speakText("你好，世界", 2, 80), "speak text \"你好，世界\" 2 80"},
        {speakFile("C:\\a b\\t.txt", -3, 100), "speak file \"C:\\a b\\t.txt\" -3 100"},
        {windowState(WindowState::Minimize, byName), "win min process notepad.exe"},
        {windowState(WindowState::Maximize, byName), "win max process notepad.exe"},
        {windowState(WindowState::Normal, byName), "win normal process notepad.exe"},
        {windowState(WindowState::Hide, byPid), "win hide process /1234"},
        {windowState(WindowState::Show, byPid), "win show process /1234"},
        {windowState(WindowState::Activate, byPid), "win activate process /1234"},
        {windowSize(byName, 10, 20, 800, 600), "win setsize process notepad.exe 10 20 800 600"},
        {windowTransparency(byPid, 128), "win trans process /1234 128"},
        {emptyBin("C:"), "emptybin C:"},
        {emptyBin("D"), "emptybin D:"},
        {emptyBin(""), "emptybin"},
        {print("C:\\docs\\a.pdf"), "shexec print \"C:\\docs\\a.pdf\""},
        {screenshot(ShotArea::Region, "D:\\shots\\截图1.png", 100, 50, 800, 600),
         "savescreenshot \"D:\\shots\\截图1.png\" 100 50 800 600"},
        {screenshot(ShotArea::Region, "D:\\s.png", 100, 50, 0, 600),
         "savescreenshot \"D:\\s.png\""},
        {screenshot(ShotArea::Region, "", 0, 0, 0, 0), "savescreenshot *clipboard*"},
        {screenshot(ShotArea::AllScreens, "", 1, 2, 3, 4), "savescreenshotfull *clipboard*"},
        {screenshot(ShotArea::ActiveWindow, "D:\\w.png", 1, 2, 3, 4),
         "savescreenshotwin \"D:\\w.png\""},
        {clipboardReadFile("C:\\t.txt"), "clipboard readfile \"C:\\t.txt\""},
        {clipboardCopyImage("C:\\p.png"), "clipboard copyimage \"C:\\p.png\""},
    };
    for (const BuilderCase &c : cases)
        EXPECT_EQ(c.built, c.expected);
}

// Whatever a name or path holds, the utility must read it back as one argument.
TEST(NircmdArguments, NamesAndPathsStayOneArgument) {
    const QStringList awkward = {
        "My App.exe",      "a\"b.exe", "C:\\dir with blank\\", "%2 %1 x.exe", "tab\there.exe",
        "C:\\a\\\"q\"\\b", "",         "中文 程序.exe"};
    for (const QString &name : awkward) {
        const ProcessTarget target{name.isEmpty() ? QString() : name, QStringLiteral("7")};
        const QStringList state =
            parseWinCommandLine(nircmd::windowState(WindowState::Hide, target));
        ASSERT_EQ(state.size(), 4) << name.toStdString();
        EXPECT_EQ(state[3], name.isEmpty() ? QStringLiteral("/7") : name);

        const QStringList size = parseWinCommandLine(nircmd::windowSize(target, 1, 2, 3, 4));
        ASSERT_EQ(size.size(), 8) << name.toStdString();
        EXPECT_EQ(size.mid(4), QStringList({"1", "2", "3", "4"}));

        const QStringList speak = parseWinCommandLine(nircmd::speakText(name, -2, 90));
        EXPECT_EQ(speak, QStringList({"speak", "text", name, "-2", "90"}));

        const QStringList shot = parseWinCommandLine(
            nircmd::screenshot(ShotArea::Region, "D:\\" + name + ".png", 5, 6, 7, 8));
        EXPECT_EQ(shot,
                  QStringList({"savescreenshot", "D:\\" + name + ".png", "5", "6", "7", "8"}));
    }
}

TEST(WinQuote, PlainWordsStayAndOthersRoundTrip) {
    EXPECT_EQ(quoteWinArg("notepad.exe"), "notepad.exe");
    EXPECT_EQ(quoteWinArg("notepad.exe", true), "\"notepad.exe\"");
    EXPECT_EQ(quoteWinArg(""), "\"\"");
    EXPECT_EQ(quoteWinArg("C:\\dir\\", true), "\"C:\\dir\\\\\"");
    EXPECT_EQ(quoteWinArg("say \"hi\""), "\"say \\\"hi\\\"\"");
    const QStringList args = {"x", "a b", "\\\\server\\share\\", "q\"", "\\\"", "   "};
    QStringList quoted;
    for (const QString &a : args)
        quoted.append(quoteWinArg(a));
    EXPECT_EQ(parseWinCommandLine(quoted.join(' ')), args);
}

class NircmdRun : public HomeTest {
protected:
    void addNircmd() {
        QFile f(home.file(STR_NIRCMD_FILE));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeCommandRunner runner;
};

TEST_F(NircmdRun, StartsTheProgramFolderUtilityDirectly) {
    EXPECT_EQ(nircmdPath(), home.file("nircmd.exe"));
    runNircmdCommand(runner, "lockws");
    runNircmdCommand(runner, "setcursor 1 2", true);
    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    for (const auto &c : calls) {
        EXPECT_EQ(c.way, FakeCommandRunner::Way::Native);
        EXPECT_EQ(c.program, home.file("nircmd.exe"));
    }
    EXPECT_EQ(calls[0].nativeArguments, "lockws");
    EXPECT_FALSE(calls[0].wait);
    EXPECT_TRUE(calls[1].wait);
}

TEST_F(NircmdRun, MissingUtilityIsReportedByEveryEffect) {
    EXPECT_EQ(nircmdFileExist(), QStringLiteral("nircmd.exe 未找到，请下载后放入程序目录！"));
    WinSound sound(runner);
    WinDisplay display(runner);
    WinSession session(runner);
    EXPECT_EQ(sound.setSystemMute(true), STR_NIRCMD_MISSING);
    EXPECT_EQ(display.monitorOff(), STR_NIRCMD_MISSING);
    EXPECT_EQ(session.lockWorkstation(), STR_NIRCMD_MISSING);
    addNircmd();
    EXPECT_EQ(nircmdFileExist(), QString());
    EXPECT_EQ(sound.setSystemMute(true), QString());
}

// Each effect of the Windows side starts the utility once with its own string, not waited for.
TEST_F(NircmdRun, EffectsStartTheirArguments) {
    addNircmd();
    WinSound sound(runner);
    WinDisplay display(runner);
    WinSession session(runner);
    struct Case {
        std::function<QString()> effect;
        QString arguments;
    };
    const Case cases[] = {
        {[&] { return sound.setSystemMute(false); }, "mutesysvolume 0"},
        {[&] { return sound.setMicrophoneMute(true); }, "mutesysvolume 1 microphone"},
        {[&] { return display.monitorOff(); }, "monitor off"},
        {[&] { return display.startScreenSaver(); }, "screensaver"},
        {[&] { return session.lockWorkstation(); }, "lockws"},
        {[&] { return session.standby(); }, "standby force"},
        {[&] { return session.hibernate(); }, "hibernate force"},
        {[&] { return sound.setVolume(1, 2); }, "setvolume 0 1 2"},
        {[&] { return sound.beep(440, 100); }, "beep 440 100"},
        {[&] { return display.setBrightness(30); }, "setbrightness 30"},
    };
    for (const Case &c : cases) {
        runner.clear();
        EXPECT_EQ(c.effect(), QString());
        const auto calls = runner.calls();
        ASSERT_EQ(calls.size(), 1) << c.arguments.toStdString();
        EXPECT_EQ(calls[0].nativeArguments, c.arguments);
        EXPECT_FALSE(calls[0].wait) << c.arguments.toStdString();
    }
}

} // namespace
