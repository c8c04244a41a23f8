// The built program on a private X server: its window, its title and a screenshot of it.
#include "core/database.h"
#include "core/settings.h"
#include "core/taskstore.h"
#include "support/temphome.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include "support/x11user.h"
#include "support/xvfbdisplay.h"

#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <iostream>
#include <optional>

#ifdef Q_OS_LINUX
namespace {

const QString TITLE = QStringLiteral("《Vellorin...》    ——V1.2.1");

QString readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
}

// The whole screen of the display, read over the X protocol.
QImage grabScreen(const QString &display) {
    const QByteArray name = display.toLatin1();
    xcb_connection_t *c = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return QImage();
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
                            nullptr);
    QImage image;
    if (reply && reply->depth == 24) {
        const int w = screen->width_in_pixels;
        const int h = screen->height_in_pixels;
        const int length = xcb_get_image_data_length(reply);
        if (length >= w * h * 4)
            image = QImage(xcb_get_image_data(reply), w, h, w * 4, QImage::Format_RGB32).copy();
    }
    free(reply);
    xcb_disconnect(c);
    return image;
}

int distinctColours(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(line[x]);
    }
    return static_cast<int>(colours.size());
}

QString outputFolder() {
    const QString dir =
        qEnvironmentVariableIsSet("VELLORIN_TEST_OUTPUT")
            ? qEnvironmentVariable("VELLORIN_TEST_OUTPUT")
            : QCoreApplication::applicationDirPath() + QStringLiteral("/../Testing/screenshots");
    QDir().mkpath(dir);
    return QDir(dir).canonicalPath();
}

void storeTasks() {
    const double now = static_cast<double>(QDateTime::currentSecsSinceEpoch());
    const auto add = [](const QString &name, qint64 parent, double start, qint64 after, int status,
                        int kind, const QString &describe) {
        qint64 id = 0;
        const TaskValues v = {name, parent, kind,   describe, start, 0,  1,  after, "",
                              "",   "",     status, "",       "",    "", "", ""};
        EXPECT_TRUE(createTask(v, &id));
        return id;
    };
    const qint64 a = add("每天提醒喝水", 0, now + 86400, 0, 0, 29, "下午三点弹出提示框");
    add("关闭显示器", a, 0, 90, 1, 5, "提示后一分半钟关闭屏幕");
    add("定时关机", 0, now + 7200, 0, 0, 8, "晚上十点自动关机");
    const qint64 b = add("备份文档", 0, now - 3600, 0, 1, 25, "复制工作文件夹到移动硬盘");
    add("发送邮件通知", b, 0, 300, 1, 50, "备份完成后发邮件");
}

TEST(ProgramOnX, ShowsTheMainWindowWithLegibleChineseText) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    XvfbDisplay xvfb(QSize(1280, 800));
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();

    TempHome home;
    storeTasks();
    // Nothing of these lies ahead enabled, so the start reports and arms nothing.
    updateDbSetup(setup::AutoRun, 1);
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = xvfb.environment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                            "XDG_RUNTIME_DIR", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(var), user.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    // A window manager draws the title bar and closes the window as a user would.
    QString why;
    std::unique_ptr<QProcess> wm = xvfb.startWindowManager(&why);
    const auto endWm = qScopeGuard([&] { XvfbDisplay::end(wm.get()); });
    const bool managed = wm != nullptr;
    if (!managed && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        std::cout << why.toStdString() << ": the window is not closed" << std::endl;
    else
        ASSERT_TRUE(managed) << why.toStdString();

    QProcessEnvironment appEnv = env;
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess app;
    app.setProcessEnvironment(appEnv);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(program, {"--home", home.path()});
    ASSERT_TRUE(app.waitForStarted(WAIT_LIMIT_MS));
    const auto endApp = qScopeGuard([&] { XvfbDisplay::end(&app); });

    X11User screen(xvfb.display());
    ASSERT_TRUE(screen.ok());
    std::optional<X11User::Shown> window;
    ASSERT_TRUE(waitFor([&] {
        for (const X11User::Shown &w : screen.shownWindowsOf(app.processId())) {
            if (w.name == TITLE)
                window = w;
        }
        return window.has_value();
    })) << "the window did not appear";

    // Drawn once the window itself, not only its frame, shows more than a plain background. The
    // program centres the window again once it is shown, so where it lies is read each time.
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        for (const X11User::Shown &w : screen.shownWindowsOf(app.processId()))
            if (w.window == window->window)
                window = w;
        shot = grabScreen(xvfb.display());
        return distinctColours(shot.copy(window->geometry)) > 40;
    }));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(distinctColours(shot.copy(window->geometry)), 40);
    const QString file = outputFolder() + QStringLiteral("/mainwindow.png");
    ASSERT_TRUE(shot.save(file));
    std::cout << "screenshot: " << file.toStdString() << std::endl;

    if (!managed)
        return;
    // Closed with nothing armed, the program ends by itself and keeps the panel's state.
    const QString id = QString::number(window->window);
    QProcess keys;
    keys.setProcessEnvironment(env);
    keys.start(xdotool, {"windowactivate", "--sync", id, "key", "--clearmodifiers", "alt+F4"});
    ASSERT_TRUE(keys.waitForFinished(WAIT_LIMIT_MS)) << "xdotool did not end";
    ASSERT_EQ(keys.exitCode(), 0) << keys.readAllStandardError().toStdString();
    // Says whether the key was lost (the window still shown) or the program did not end.
    const auto stillShown = [&] {
        for (const X11User::Shown &w : screen.shownWindowsOf(app.processId()))
            if (w.window == window->window)
                return true;
        return false;
    };
    ASSERT_TRUE(app.waitForFinished(WAIT_LIMIT_MS))
        << "the program did not end; its window is " << (stillShown() ? "still" : "no longer")
        << " shown; its diagnostic log:\n"
        << readAll(home.file(QStringLiteral("diag.log"))).toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_EQ(getDatabSetup(setup::ShowTimer), "1");
}

TEST(ProgramOnX, AFreshHomeOpensTheWelcomeWindowWithTheShippedReadme) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/readme.txt");
    ASSERT_TRUE(QFile::exists(shipped)) << "the readme is not installed beside the program";
    XvfbDisplay xvfb(QSize(1280, 800));
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();

    // A data folder of its own without pictures or readme: both come from beside the program.
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = xvfb.environment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                            "XDG_RUNTIME_DIR", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(var), user.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QString why;
    std::unique_ptr<QProcess> wm = xvfb.startWindowManager(&why);
    const auto endWm = qScopeGuard([&] { XvfbDisplay::end(wm.get()); });
    if (!wm)
        std::cout << why.toStdString() << ": the window has no frame" << std::endl;

    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(program, {"--home", fresh.path()});
    ASSERT_TRUE(app.waitForStarted(WAIT_LIMIT_MS));
    const auto endApp = qScopeGuard([&] { XvfbDisplay::end(&app); });

    X11User screen(xvfb.display());
    ASSERT_TRUE(screen.ok());
    const QString title = QStringLiteral("“《Vellorin...》”说明");
    ASSERT_TRUE(waitFor([&] {
        for (const X11User::Shown &w : screen.shownWindowsOf(app.processId())) {
            if (w.name == title)
                return true;
        }
        return false;
    })) << "the welcome window did not appear";

    // Drawn once the text area's pale yellow and the readme's text are on the screen.
    const auto shown = [](const QImage &image) {
        int yellow = 0;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4)
                yellow += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFEE ? 1 : 0;
        }
        return yellow > 1000 && distinctColours(image) > 40;
    };
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        shot = grabScreen(xvfb.display());
        return shown(shot);
    }));
    ASSERT_FALSE(shot.isNull());
    const QString file = outputFolder() + QStringLiteral("/welcome.png");
    ASSERT_TRUE(shot.save(file));
    std::cout << "screenshot: " << file.toStdString() << std::endl;
}

} // namespace
#endif
