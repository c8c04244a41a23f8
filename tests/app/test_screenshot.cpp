// The built program on a private X server: its window, its title and a screenshot of it.
#include "core/database.h"
#include "core/settings.h"
#include "core/taskstore.h"
#include "support/temphome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <iostream>

#ifdef Q_OS_LINUX
namespace {

const QString TITLE = QStringLiteral("《Vellorin...》    ——V1.2.1");

// A child process that is ended when the test ends, by its own handle only.
class Child {
public:
    explicit Child(const QProcessEnvironment &env) { m_process.setProcessEnvironment(env); }
    ~Child() { stop(); }
    QProcess &process() { return m_process; }
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
};

QString run(const QProcessEnvironment &env, const QString &program, const QStringList &args,
            int timeoutMs = 30000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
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

// True once a window manager has announced itself on the root window.
bool hasWindowManager(const QString &display) {
    const QByteArray name = display.toLatin1();
    xcb_connection_t *c = xcb_connect(name.constData(), nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const char atomName[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, sizeof(atomName) - 1, atomName), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *prop = xcb_get_property_reply(
                c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                nullptr);
            found = prop && xcb_get_property_value_length(prop) > 0;
            free(prop);
        }
        free(atom);
    }
    xcb_disconnect(c);
    return found;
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
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vellorin");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();

    TempHome home;
    storeTasks();
    // Nothing of these lies ahead enabled, so the start reports and arms nothing.
    updateDbSetup(setup::AutoRun, 1);
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                            "XDG_RUNTIME_DIR", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(var), user.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    Child server(env);
    server.process().start(
        xvfb, {"-displayfd", "1", "-screen", "0", "1280x800x24", "-noreset", "-nolisten", "tcp"});
    ASSERT_TRUE(server.process().waitForStarted(10000));
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    while (!number.contains('\n') && waited.elapsed() < 20000 &&
           server.process().waitForReadyRead(20000 - waited.elapsed()))
        number += server.process().readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display";
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    env.insert(QStringLiteral("DISPLAY"), display);

    // A window manager draws the title bar and closes the window as a user would.
    const QString openboxPath = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    Child wm(env);
    if (!openboxPath.isEmpty()) {
        wm.process().start(openboxPath, {"--sm-disable"});
        ASSERT_TRUE(wm.process().waitForStarted(10000));
        // A window mapped while it is still starting is never managed.
        waited.restart();
        while (!hasWindowManager(display) && waited.elapsed() < 20000 &&
               wm.process().state() == QProcess::Running)
            QThread::msleep(20);
        ASSERT_TRUE(hasWindowManager(display)) << "openbox did not start";
    }

    QProcessEnvironment appEnv = env;
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Child app(appEnv);
    app.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.process().start(program, {"--home", home.path()});
    ASSERT_TRUE(app.process().waitForStarted(10000));

    const QString window =
        run(env, xdotool, {"search", "--sync", "--onlyvisible", "--name", "Vellorin"})
            .split(QLatin1Char('\n'))
            .value(0);
    ASSERT_FALSE(window.isEmpty()) << "the window did not appear";
    EXPECT_EQ(run(env, xdotool, {"getwindowname", window}), TITLE);

    // Drawn once the screen shows more than the server's plain background.
    QImage shot;
    waited.restart();
    do {
        shot = grabScreen(display);
        if (distinctColours(shot) > 40)
            break;
        QThread::msleep(50);
    } while (waited.elapsed() < 20000);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(distinctColours(shot), 40);
    const QString file = outputFolder() + QStringLiteral("/mainwindow.png");
    ASSERT_TRUE(shot.save(file));
    std::cout << "screenshot: " << file.toStdString() << std::endl;

    if (openboxPath.isEmpty()) {
        app.stop();
        return;
    }
    // Closed with nothing armed, the program ends by itself and keeps the panel's state.
    // A key pressed while the window manager is still settling the window it has just focused
    // can be missed, so it is pressed again for as long as the program goes on.
    waited.restart();
    do {
        run(env, xdotool,
            {"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"});
    } while (!app.process().waitForFinished(2000) && waited.elapsed() < 30000);
    ASSERT_EQ(app.process().state(), QProcess::NotRunning) << "the program did not end";
    EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.process().exitCode(), 0);
    EXPECT_EQ(getDatabSetup(setup::ShowTimer), "1");
}

} // namespace
#endif
