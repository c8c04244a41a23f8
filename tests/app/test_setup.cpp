// The settings dialog opened from the main window's toolbar: what the main window applies at
// once, the start with the system in a home of the test's own, and the hotkey grabbed for real
// on an X display of the test's own.

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "apptest.h"

#include "app/setupopener.h"
#include "app/startfolders.h"
#include "core/helpers.h"
#include "dialogs/setupdialog.h"
#include "fakes/fakehotkey.h"
#include "kinds/keys/keychooser.h"
#include "platform/hotkeycombo.h"
#include "platform/linux/desktopentry.h"
#include "platform/linux/linuxautostart.h"
#include "platform/linux/x11hotkey.h"
#include "support/scopedenv.h"
#include "support/waitfor.h"
#include "support/x11user.h"
#include "support/xvfbdisplay.h"
#include "widgets/tooltip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <X11/keysym.h>

namespace {

using questionbox::Answer;
using DialogSteps = std::function<void(SetupDialog &)>;

// Runs the steps in the settings dialog the next toolbar click opens; a dialog still open after
// them is cancelled. False when no dialog opened.
bool inSetupDialog(MainWindow &window, const DialogSteps &steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<SetupDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        steps(*dialog);
        if (dialog->isVisible())
            dialog->cancelButton()->click();
    });
    window.toolButton(QStringLiteral("setup"))->click();
    return ran;
}

// Chooses the key in the key chooser, which keeps Ctrl and Alt of the hotkey.
void chooseKey(SetupDialog &dialog, const QString &key) {
    QTimer::singleShot(0, [key] {
        auto *chooser = qobject_cast<setKeys *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr) << "no key chooser is open";
        chooser->keyBox()->setCurrentIndex(STRS_KEYS_NAME.indexOf(key));
        chooser->okButton()->click();
    });
    dialog.chooseHotkey();
}

class SetupTest : public MainWindowTest {
protected:
    void SetUp() override {
        env.set("HOME", config.filePath(QStringLiteral("home")));
        env.set("XDG_CONFIG_HOME", config.filePath(QStringLiteral("config")));
        openers.settings = settingsOpener(&autostart, program);
    }
    // The window lets its hook go when it closes.
    void TearDown() override { window.reset(); }
    MainWindow &openWith(GlobalHotkey *hook) {
        MainWindowContext context;
        context.scheduler = &scheduler;
        context.clock = &clock;
        context.host = &host;
        context.hotkey = hook;
        context.openers = openers;
        window = std::make_unique<MainWindow>(context);
        return *window;
    }
    QString entryText() const {
        QFile f(config.filePath(QStringLiteral("config/autostart/vellorin.desktop")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    const QString program = QCoreApplication::applicationFilePath();
    QTemporaryDir config;
    ScopedEnv env;
    LinuxAutostart autostart;
    FakeHotkey fakeHook;
};

TEST_F(SetupTest, TheMainWindowTakesTheToolTipTimeAndTheHotkeyAtOnce) {
    setSetting(setup::TipTime, 300);
    FakeHotkey &hook = fakeHook;
    openWith(&hook);
    EXPECT_EQ(window->tooltipTime(), 60) << "a stored time beyond the range";
    ASSERT_EQ(hook.current, "ctrl+alt+d");

    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        EXPECT_EQ(d.tipTimeBox()->value(), 60);
        d.tipTimeBox()->setValue(20);
        d.autoRunBox()->click();
        chooseKey(d, QStringLiteral("k"));
        d.okButton()->click();
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(window->tooltipTime(), 20);
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].text, "是否立即启动所有未过期的任务？");
    EXPECT_TRUE(window->autoRunApplied());
    QToolButton *logs = window->toolButton(QStringLiteral("logs"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(logs, &enter);
    EXPECT_EQ(window->toolTipOf(logs)->time(), 20000);
    EXPECT_EQ(hook.current, "ctrl+alt+k");
    EXPECT_EQ(hook.registrations, QStringList({"ctrl+alt+d", "ctrl+alt+k"}));
    EXPECT_EQ(window->registeredHotkey(), "ctrl+alt+k");
    EXPECT_EQ(getDatabSetup(setup::HotKey), "ctrl+alt+k");
    EXPECT_EQ(getDatabSetup(setup::TipTime), "20");
}

TEST_F(SetupTest, TheAutostartBoxWritesAndRemovesTheEntryOfThisProgram) {
    open();
    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        EXPECT_FALSE(d.autostartBox()->isChecked());
        d.autostartBox()->click();
        d.okButton()->click();
    }));
    const QString text = entryText();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"%1\"\n").arg(program)))
        << text.toStdString();
    EXPECT_TRUE(autostart.isRegistered(STR_AUTOSTART_NAME, program));

    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        EXPECT_TRUE(d.autostartBox()->isChecked()) << "the entry written before";
        d.autostartBox()->click();
        d.okButton()->click();
    }));
    EXPECT_EQ(entryText(), QString());
    EXPECT_FALSE(QFile::exists(LinuxAutostart::entryFile(STR_AUTOSTART_NAME)));

    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        EXPECT_FALSE(d.autostartBox()->isChecked());
        d.okButton()->click();
    }));
    EXPECT_EQ(entryText(), QString());
}

TEST_F(SetupTest, TheAutostartEntryKeepsTheDataFolderThisStartWasGiven) {
    // A relative --home: at login the session starts programs in another working folder.
    const QString relative = QDir::current().relativeFilePath(config.filePath("数据 目录"));
    openers.settings = settingsOpener(&autostart, program, {}, restartArguments(relative));
    open();
    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        d.autostartBox()->click();
        d.okButton()->click();
    }));
    bool ok = false;
    const QString exec = desktopentry::readGroup(entryText()).value("Exec");
    EXPECT_EQ(desktopentry::splitExec(exec, &ok),
              QStringList({program, "--home", config.filePath("数据 目录")}))
        << exec.toStdString();
    EXPECT_TRUE(restartArguments(QString()).isEmpty()) << "the program's own folder";
}

TEST_F(SetupTest, AnEntryThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    // The autostart folder cannot be made where a file stands in its way.
    ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("config"))));
    QFile blocker(config.filePath(QStringLiteral("config/autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        d.autostartBox()->click();
        d.welcomeBox()->click();
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible());
    }));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].text, "无法写入开机自动运行的设置，本软件不会随系统启动！");
    EXPECT_EQ(getDatabSetup(setup::Welcome), QString());
}

// The main window with the real hotkey on the test's display, pressed as a user would.
class SetupXvfbTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        user = std::make_unique<X11User>(xvfb.display());
        ASSERT_TRUE(user->ok());
        hook = std::make_unique<X11Hotkey>(xvfb.display().toLocal8Bit());
        // The hotkey hides the window completely without asking.
        setSetting(setup::TipHide2, 0);
        openWith(hook.get());
        window->start();
        ASSERT_TRUE(window->isVisible());
        ASSERT_EQ(window->registeredHotkey(), "ctrl+alt+d");
    }
    void TearDown() override {
        window.reset();
        hook.reset();
        user.reset();
    }
    // A press hides the shown window; the next one brings it back.
    void pressAndSeeItHideAndComeBack(unsigned long key) {
        user->press({XK_Control_L, XK_Alt_L, key});
        EXPECT_TRUE(waitFor([&] { return window->windowHidden(); }));
        user->press({XK_Control_L, XK_Alt_L, key});
        EXPECT_TRUE(waitFor([&] { return !window->windowHidden(); }));
    }

    XvfbDisplay xvfb;
    std::unique_ptr<X11User> user;
    std::unique_ptr<X11Hotkey> hook;
};

TEST_F(SetupXvfbTest, TheNewHotkeyAnswersAndTheOldOneIsLetGo) {
    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        chooseKey(d, QStringLiteral("k"));
        d.okButton()->click();
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_TRUE(answers.asked().isEmpty());
    pressAndSeeItHideAndComeBack(XK_k);
    // Another client can take the old key now.
    X11Hotkey other(xvfb.display().toLocal8Bit());
    EXPECT_TRUE(other.registerHotkey(QStringLiteral("ctrl+alt+d"), [] {}))
        << other.failureText().toStdString();
}

TEST_F(SetupXvfbTest, AHotkeyTakenByAnotherClientIsReportedAndTheOldOneKeepsWorking) {
    X11Hotkey other(xvfb.display().toLocal8Bit());
    ASSERT_TRUE(other.registerHotkey(QStringLiteral("ctrl+alt+k"), [] {}));
    ASSERT_TRUE(inSetupDialog(*window, [](SetupDialog &d) {
        chooseKey(d, QStringLiteral("k"));
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open for another choice";
    }));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].icon, questionbox::Icon::Warning);
    EXPECT_EQ(answers.asked()[0].text,
              QStringLiteral("全局热键注册失败：") + hotkeyTakenText(QStringLiteral("ctrl+alt+k")) +
                  QStringLiteral("\n原热键 Ctrl + Alt +   D 仍然有效，请另选一个热键。"));
    EXPECT_EQ(window->registeredHotkey(), "ctrl+alt+d");
    EXPECT_EQ(getDatabSetup(setup::HotKey), QString());
    pressAndSeeItHideAndComeBack(XK_d);
}

} // namespace

#endif
