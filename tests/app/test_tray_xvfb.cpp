// The tray icon, the hotkey and closing for real: the program on an X display of the test's
// own, docked into a real notification area (trayer), driven by XTest as a user would.

#include "app/apphost.h"
#include "app/mainwindow.h"
#include "widgets/questionbox.h"
#include "core/database.h"
#include "core/settings.h"
#include "engine/scheduler.h"
#include "fakes/fakeexecutor.h"
#include "fakes/manualclock.h"
#include "platform/hotkeycombo.h"
#include "platform/linux/x11hotkey.h"
#include "support/temphome.h"
#include "support/waitfor.h"
#include "support/x11user.h"
#include "support/xvfbdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <X11/keysym.h>

namespace {

// The program itself, on the test's display with a notification area.
class TrayDesktopTest : public HomeTest {
protected:
    void SetUp() override {
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
        if (!QFileInfo(program).isExecutable())
            GTEST_SKIP() << "the program is not built";
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        QString why;
        trayer = xvfb.startClient(
            QStringLiteral("trayer"),
            {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
             QStringLiteral("left"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
             QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
             QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")},
            &why);
        if (!trayer)
            GTEST_SKIP() << why.toStdString();
        user = std::make_unique<X11User>(xvfb.display());
        ASSERT_TRUE(user->ok());
        ASSERT_TRUE(waitFor([&] { return user->hasSelectionOwner("_NET_SYSTEM_TRAY_S0"); }))
            << "trayer took no notification area";
    }
    void TearDown() override {
        XvfbDisplay::end(app.get());
        XvfbDisplay::end(trayer.get());
        user.reset();
    }

    void startProgram() {
        QProcessEnvironment env = xvfb.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), runtime.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.path());
        // The icon is docked the XEmbed way, as a desktop without a status-notifier host does.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        app = std::make_unique<QProcess>();
        app->setProcessEnvironment(env);
        app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app->setStandardOutputFile(QProcess::nullDevice());
        app->start(program, {QStringLiteral("--home"), home.path()});
        ASSERT_TRUE(app->waitForStarted(WAIT_LIMIT_MS));
    }

    // The icon docked in the notification area: a window of the program inside another's.
    std::optional<QRect> dockedIcon() {
        for (const X11User::Shown &w : user->shownWindowsOf(app->processId())) {
            if (w.parent != user->root())
                return w.geometry;
        }
        return std::nullopt;
    }
    // The docked icon once the notification area has laid it out: a click on it before then
    // (while it still hangs over the area's edge) is lost.
    std::optional<QRect> placedIcon() {
        for (const X11User::Shown &w : user->shownWindowsOf(app->processId())) {
            if (w.parent != user->root() && w.topLevel.contains(w.geometry))
                return w.geometry;
        }
        return std::nullopt;
    }
    bool mainWindowShown() {
        for (const X11User::Shown &w : user->shownWindowsOf(app->processId())) {
            if (w.parent == user->root() && w.name == STR_PRODUCT_TITLE)
                return true;
        }
        return false;
    }
    // A top-level window of the program other than the main window: the icon's menu.
    std::optional<QRect> popupMenu() {
        for (const X11User::Shown &w : user->shownWindowsOf(app->processId())) {
            if (w.parent == user->root() && w.name != STR_PRODUCT_TITLE && w.geometry.height() > 30)
                return w.geometry;
        }
        return std::nullopt;
    }

    QString program;
    QTemporaryDir runtime;
    XvfbDisplay xvfb;
    std::unique_ptr<QProcess> trayer;
    std::unique_ptr<X11User> user;
    std::unique_ptr<QProcess> app;
};

TEST_F(TrayDesktopTest, StartsInTheTrayAndTheIconAndTheHotkeyBringItBack) {
    updateDbSetup(setup::ShowIcon, 1);
    updateDbSetup(setup::TipHide2, 0);
    startProgram();
    std::optional<QRect> icon;
    ASSERT_TRUE(waitFor([&] { return (icon = placedIcon()).has_value(); })) << "no icon was docked";
    EXPECT_FALSE(mainWindowShown());

    user->click(icon->center(), 1);
    ASSERT_TRUE(waitFor([&] { return mainWindowShown(); }));
    EXPECT_TRUE(waitFor([&] { return !dockedIcon(); }));

    // The hotkey hides the window completely and brings it back.
    user->press({XK_Control_L, XK_Alt_L, XK_d});
    EXPECT_TRUE(waitFor([&] { return !mainWindowShown(); }));
    EXPECT_FALSE(dockedIcon());
    user->press({XK_Control_L, XK_Alt_L, XK_d});
    EXPECT_TRUE(waitFor([&] { return mainWindowShown(); }));
}

TEST_F(TrayDesktopTest, ExitInTheIconsMenuEndsTheProgramAndStoresTheTimerPanel) {
    updateDbSetup(setup::ShowIcon, 1);
    ASSERT_EQ(getDatabSetup(setup::ShowTimer), QString());
    startProgram();
    std::optional<QRect> icon;
    ASSERT_TRUE(waitFor([&] { return (icon = placedIcon()).has_value(); }));
    user->click(icon->center(), 3);
    std::optional<QRect> menu;
    ASSERT_TRUE(waitFor([&] { return (menu = popupMenu()).has_value(); })) << "no menu opened";
    // "退出程度" is the last entry.
    user->click(QPoint(menu->center().x(), menu->bottom() - 8), 1);
    ASSERT_TRUE(app->waitForFinished(WAIT_LIMIT_MS)) << "the program did not end";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0);
    // The timer panel is shown by default, and closing wrote that down.
    EXPECT_EQ(getDatabSetup(setup::ShowTimer), QStringLiteral("1"));
}

// The main window in this process with the real X hotkey on the test's display.
class MainWindowOnXTest : public HomeTest {
protected:
    void SetUp() override {
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        user = std::make_unique<X11User>(xvfb.display());
        ASSERT_TRUE(user->ok());
        hook = std::make_unique<X11Hotkey>(xvfb.display().toLocal8Bit());
    }
    ~MainWindowOnXTest() override {
        window.reset();
        scheduler.shutdown();
    }
    MainWindow &open() {
        MainWindowContext context;
        context.scheduler = &scheduler;
        context.clock = &clock;
        context.host = &host;
        context.hotkey = hook.get();
        window = std::make_unique<MainWindow>(context);
        window->start();
        return *window;
    }

    XvfbDisplay xvfb;
    std::unique_ptr<X11User> user;
    std::unique_ptr<X11Hotkey> hook;
    ManualClock clock;
    FakeExecutor executor{&clock};
    AppHost host;
    Scheduler scheduler{clock, executor, host};
    questionbox::Script answers;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowOnXTest, TwoPressesOfTheHotkeyHideTheWindowCompletelyAndShowItAgain) {
    answers.answer(questionbox::Answer::No);
    MainWindow &w = open();
    ASSERT_TRUE(w.isVisible());
    user->press({XK_Control_L, XK_Alt_L, XK_d});
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(w.windowHidden());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].title, QStringLiteral("完全隐藏窗口"));
    user->press({XK_Control_L, XK_Alt_L, XK_d});
    EXPECT_TRUE(waitFor([&] { return w.isVisible(); }));
    EXPECT_FALSE(w.windowHidden());
}

TEST_F(MainWindowOnXTest, AHotkeyAnotherProgramHoldsIsReportedAndHidingCompletelyRefused) {
    X11Hotkey other(xvfb.display().toLocal8Bit());
    ASSERT_TRUE(other.registerHotkey(setup::DEFAULT_HOTKEY, [] {}))
        << other.failureText().toStdString();
    MainWindow &w = open();
    EXPECT_TRUE(w.statusLine()->toPlainText().contains(
        QStringLiteral("热键 Ctrl + Alt +   D 已被其他程序占用")))
        << w.statusLine()->toPlainText().toStdString();
    w.hideMainWindow(false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.asked().isEmpty());
    // A key that is free, given by the settings, is taken and works.
    w.callSetup(8, QStringLiteral("ctrl+alt+shift+h"), false);
    updateDbSetup(setup::TipHide2, 0);
    user->press({XK_Control_L, XK_Alt_L, XK_Shift_L, XK_h});
    EXPECT_TRUE(waitFor([&] { return !w.isVisible(); }));
}

} // namespace
