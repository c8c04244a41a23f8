#include "core/guihost.h"
#include "platform/linux/portalhotkey.h"
#include "platform/linux/portalscreengrabber.h"
#include "platform/linux/waylandinput.h"
#include "support/privateportal.h"
#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

// The test's own thread is the GUI thread.
class InPlaceHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
    bool runOnGui(const std::function<void()> &fn) override {
        fn();
        return true;
    }
};

DisplaySession waylandOnly() {
    DisplaySession s;
    s.wayland = true;
    s.desktop = QStringLiteral("TestDesk");
    return s;
}

// A picture of the whole screen with something on it in every part.
QImage desktopPicture() {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return picture;
}

QJsonObject optionsOf(const QJsonObject &call, int index) {
    return call.value(QStringLiteral("args")).toArray().at(index).toObject();
}

#define START_PORTAL(portal)                                                                       \
    if (!(portal).started())                                                                       \
    GTEST_SKIP() << (portal).why().toStdString()

class PortalShot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        picturePath = dir.filePath(QStringLiteral("desktop.png"));
        ASSERT_TRUE(desktopPicture().save(picturePath));
    }

    QString shoot(PrivatePortal &portal, const ShotRequest &request) {
        PortalScreenGrabber grabber(portal.bus(), waylandOnly(), WAIT_LIMIT_MS);
        return grabber.shoot(request, &host);
    }

    QTemporaryDir dir;
    QString picturePath;
    InPlaceHost host;
};

TEST_F(PortalShot, SavesTheWholeScreenAndARegionOfThePortalsPicture) {
    PrivatePortal portal({}, picturePath);
    START_PORTAL(portal);
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    EXPECT_EQ(shoot(portal, {ShotArea::Region, QRect(), whole}), QString());
    EXPECT_EQ(QImage(whole).convertToFormat(QImage::Format_RGB32), desktopPicture());

    const QString part = dir.filePath(QStringLiteral("part.bmp"));
    const QRect region(10, 20, 100, 50);
    EXPECT_EQ(shoot(portal, {ShotArea::Region, region, part}), QString());
    EXPECT_EQ(QImage(part).convertToFormat(QImage::Format_RGB32), desktopPicture().copy(region));

    const QList<QJsonObject> calls = portal.calls({QStringLiteral("Screenshot")});
    ASSERT_EQ(calls.size(), 2);
    const QJsonObject options = optionsOf(calls[0], 1);
    EXPECT_EQ(options.value(QStringLiteral("interactive")), QJsonValue(false));
    EXPECT_EQ(options.value(QStringLiteral("modal")), QJsonValue(false));
    EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());
    // The portal's own files of the shots are gone.
    EXPECT_TRUE(QDir(portal.shotFolder()).isEmpty());
}

TEST_F(PortalShot, ARefusedRequestFailsWithItsReason) {
    PrivatePortal portal({QStringLiteral("--refuse"), QStringLiteral("Screenshot=2")}, picturePath);
    START_PORTAL(portal);
    const QString path = dir.filePath(QStringLiteral("refused.png"));
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(shoot(portal, {ShotArea::AllScreens, QRect(), path}),
              QStringLiteral("【屏幕截图】桌面门户未能截图：桌面拒绝了请求"));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(PortalShot, AnAllBlackPictureIsNoScreenshot) {
    QImage black(desktopPicture().size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(picturePath));
    PrivatePortal portal({}, picturePath);
    START_PORTAL(portal);
    const QString path = dir.filePath(QStringLiteral("black.png"));
    const QString failure = shoot(portal, {ShotArea::AllScreens, QRect(), path});
    EXPECT_TRUE(failure.contains(QStringLiteral("全黑"))) << failure.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PortalShot, SaysWhatTheDesktopLacks) {
    PrivatePortal portal({QStringLiteral("--without"), QStringLiteral("Screenshot")}, picturePath);
    START_PORTAL(portal);
    const QString path = dir.filePath(QStringLiteral("none.png"));
    const QString missing = shoot(portal, {ShotArea::AllScreens, QRect(), path});
    EXPECT_TRUE(missing.contains(QStringLiteral("当前 Wayland 桌面（TestDesk）没有提供截图门户")))
        << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("xdg-desktop-portal"))) << missing.toStdString();
    const QString window = shoot(portal, {ShotArea::ActiveWindow, QRect(), path});
    EXPECT_TRUE(window.contains(QStringLiteral("无法只截取活动窗口"))) << window.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

QList<QJsonArray> notifications(const PrivatePortal &portal, const QString &method) {
    QList<QJsonArray> out;
    for (const QJsonObject &c : portal.calls({QStringLiteral("RemoteDesktop.") + method})) {
        QJsonArray args = c.value(QStringLiteral("args")).toArray();
        // The session and the options first.
        args.removeFirst();
        args.removeFirst();
        out.append(args);
    }
    return out;
}

TEST(PortalInput, KeysAndTheMouseGoThroughOneGrantedSession) {
    PrivatePortal portal;
    START_PORTAL(portal);
    const QString grant = QDir(portal.folder()).filePath(QStringLiteral("grant"));
    {
        auto remote = std::make_shared<RemoteDesktop>(portal.bus(), grant, WAIT_LIMIT_MS);
        WaylandKeyboard keyboard(waylandOnly(), remote);
        WaylandMouse mouse(waylandOnly(), remote);
        EXPECT_EQ(keyboard.pressKeys({{true, false, false, QStringLiteral("a")}}), QString());
        EXPECT_EQ(mouse.moveCursor(CursorMove::OnScreen, 100, 200), QString());
        EXPECT_EQ(mouse.click(MouseButton::Right, 2), QString());
        EXPECT_EQ(mouse.turnWheel(3), QString());
        EXPECT_EQ(mouse.moveCursor(CursorMove::Relative, -5, 7), QString());
        EXPECT_TRUE(mouse.moveCursor(CursorMove::InWindow, 1, 1)
                        .contains(QStringLiteral("不向程序提供活动窗口的位置")));
    }
    const QList<QJsonObject> setup = portal.calls(
        {QStringLiteral("RemoteDesktop.CreateSession"),
         QStringLiteral("RemoteDesktop.SelectDevices"), QStringLiteral("ScreenCast.SelectSources"),
         QStringLiteral("RemoteDesktop.Start"), QStringLiteral("Session.Close")});
    ASSERT_EQ(setup.size(), 5);
    const QJsonObject devices = optionsOf(setup[1], 1);
    EXPECT_EQ(devices.value(QStringLiteral("types")).toInt(), 3);
    EXPECT_EQ(devices.value(QStringLiteral("persist_mode")).toInt(), 2);
    EXPECT_FALSE(devices.contains(QStringLiteral("restore_token")));
    EXPECT_EQ(optionsOf(setup[2], 1).value(QStringLiteral("types")).toInt(), 1);
    EXPECT_EQ(setup[4].value(QStringLiteral("method")).toString(), QStringLiteral("Session.Close"));

    const QList<QJsonArray> keys = notifications(portal, QStringLiteral("NotifyKeyboardKeysym"));
    const QList<QJsonArray> expectedKeys{QJsonArray{XK_Control_L, 1}, QJsonArray{XK_a, 1},
                                         QJsonArray{XK_a, 0}, QJsonArray{XK_Control_L, 0}};
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(notifications(portal, QStringLiteral("NotifyPointerMotionAbsolute")),
              (QList<QJsonArray>{QJsonArray{44, 100.0, 200.0}}));
    const QJsonArray down{0x111, 1}, up{0x111, 0};
    EXPECT_EQ(notifications(portal, QStringLiteral("NotifyPointerButton")),
              (QList<QJsonArray>{down, up, down, up}));
    EXPECT_EQ(notifications(portal, QStringLiteral("NotifyPointerAxisDiscrete")),
              (QList<QJsonArray>{QJsonArray{0, -3}}));
    EXPECT_EQ(notifications(portal, QStringLiteral("NotifyPointerMotion")),
              (QList<QJsonArray>{QJsonArray{-5.0, 7.0}}));

    // The next start of the program brings the grant along.
    RemoteDesktop again(portal.bus(), grant, WAIT_LIMIT_MS);
    EXPECT_EQ(again.keysym(XK_b, true), QString());
    const QList<QJsonObject> selects =
        portal.calls({QStringLiteral("RemoteDesktop.SelectDevices")});
    ASSERT_EQ(selects.size(), 2);
    EXPECT_EQ(optionsOf(selects[1], 1).value(QStringLiteral("restore_token")).toString(),
              QStringLiteral("granted-1"));
}

TEST(PortalInput, ARefusedGrantOrAMissingPortalFailsWithTheReason) {
    {
        PrivatePortal portal({QStringLiteral("--refuse"), QStringLiteral("RemoteDesktop.Start=1")});
        START_PORTAL(portal);
        auto remote = std::make_shared<RemoteDesktop>(portal.bus(), QString(), WAIT_LIMIT_MS);
        WaylandKeyboard keyboard(waylandOnly(), remote);
        EXPECT_EQ(keyboard.pressKeys({{false, false, false, QStringLiteral("a")}}),
                  QStringLiteral("【键盘按键】桌面未准许远程控制：用户在桌面的询问中取消了请求"));
        EXPECT_TRUE(notifications(portal, QStringLiteral("NotifyKeyboardKeysym")).isEmpty());
    }
    PrivatePortal portal({QStringLiteral("--without"), QStringLiteral("RemoteDesktop")});
    START_PORTAL(portal);
    auto remote = std::make_shared<RemoteDesktop>(portal.bus(), QString(), WAIT_LIMIT_MS);
    WaylandKeyboard keyboard(waylandOnly(), remote);
    WaylandMouse mouse(waylandOnly(), remote);
    const QString keys = keyboard.pressKeys({{false, false, false, QStringLiteral("a")}});
    EXPECT_TRUE(keys.startsWith(
        QStringLiteral("【键盘按键】当前 Wayland 桌面（TestDesk）没有提供远程桌面门户")))
        << keys.toStdString();
    const QString click = mouse.click(MouseButton::Left, 1);
    EXPECT_TRUE(click.contains(QStringLiteral("无法操作 Wayland 程序上的鼠标")))
        << click.toStdString();
}

TEST(PortalHotkeyTest, BindsThroughTheGlobalShortcutsPortalAndTakesItsPresses) {
    PrivatePortal portal({QStringLiteral("--press")});
    START_PORTAL(portal);
    PortalHotkey hotkey(portal.bus(), WAIT_LIMIT_MS);
    EXPECT_TRUE(hotkey.exists());
    std::atomic<bool> pressed{false};
    ASSERT_TRUE(hotkey.registerHotkey(QStringLiteral("ctrl+alt+d"), [&] { pressed = true; }))
        << hotkey.failureText().toStdString();
    EXPECT_TRUE(serveUntil(pressed));
    const QList<QJsonObject> binds =
        portal.calls({QStringLiteral("GlobalShortcuts.BindShortcuts")});
    ASSERT_EQ(binds.size(), 1);
    const QJsonArray shortcut =
        binds[0].value(QStringLiteral("args")).toArray().at(1).toArray().at(0).toArray();
    EXPECT_EQ(shortcut.at(1).toObject().value(QStringLiteral("preferred_trigger")).toString(),
              QStringLiteral("CTRL+ALT+d"));
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("ctrl+nosuchkey"), [] {}));
}

TEST(PortalHotkeyTest, ADesktopWithoutThePortalHasNoGlobalHotkey) {
    PrivatePortal portal({QStringLiteral("--without"), QStringLiteral("GlobalShortcuts")});
    START_PORTAL(portal);
    PortalHotkey hotkey(portal.bus(), WAIT_LIMIT_MS);
    EXPECT_FALSE(hotkey.exists());
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("ctrl+alt+d"), [] {}));
}

} // namespace
