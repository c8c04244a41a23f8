// Each effect the Wayland desktop limits, in a headless sway with XWayland started by the test,
// with a native Wayland window and an X11 one: it works, or the run fails with a reason that
// names the desktop's limit; none ends as a success without its effect.

#include "support/swaysession.h"
#include "support/waitfor.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString readLine(QProcess &p) {
    const bool got = waitFor([&] {
        if (!p.canReadLine())
            p.waitForReadyRead(50);
        return p.canReadLine() || p.state() == QProcess::NotRunning;
    });
    if (!got || !p.canReadLine())
        return QString();
    return QString::fromUtf8(p.readLine()).trimmed();
}

class WaylandSway : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = new SwaySession();
        if (!session->ok())
            return;
        // The two test windows side by side: native first, then through XWayland.
        QProcessEnvironment native = session->environment();
        native.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        nativeWindow = session->start(QStringLiteral(VELLORIN_INPUT_WINDOW), {}, native);
        nativeReady = readLine(*nativeWindow).startsWith(QLatin1String("ready"));
        QProcessEnvironment x = session->environment();
        x.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        xWindow = session->start(QStringLiteral(VELLORIN_INPUT_WINDOW), {}, x);
        xReady = readLine(*xWindow).startsWith(QLatin1String("ready"));
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    void SetUp() override {
        if (!session->ok())
            GTEST_SKIP() << session->why().toStdString();
        ASSERT_TRUE(nativeReady && xReady) << "the test windows did not come up";
    }

    // Runs the helper in the session; its result line ("ok" or the failure).
    QString run(const QStringList &args, QProcess **kept = nullptr) {
        QProcess *p =
            session->start(QStringLiteral(VELLORIN_WAYLAND_HELPER), args, session->environment());
        QString result = QStringLiteral("(no result)");
        for (QString line = readLine(*p); !line.isEmpty(); line = readLine(*p)) {
            if (line.startsWith(QLatin1String("result ")))
                result = line.mid(7);
            if (line == QLatin1String("done"))
                break;
        }
        if (kept)
            *kept = p;
        else
            p->closeWriteChannel();
        return result;
    }

    SwayWindow window(QProcess *of) {
        for (const SwayWindow &w : session->windows())
            if (w.pid == of->processId() ||
                (w.shell == QLatin1String("xdg_shell")) == (of == nativeWindow))
                return w;
        return {};
    }
    void focus(QProcess *of) {
        const QString shell =
            of == nativeWindow ? QStringLiteral("xdg_shell") : QStringLiteral("xwayland");
        session->swaymsg({QStringLiteral("[shell=\"%1\"] focus").arg(shell)});
        ASSERT_TRUE(waitFor([&] { return window(of).focused; }));
    }
    // The window's next line of events, empty when none comes before the limit.
    static QString eventOf(QProcess *of, int limitMs) {
        if (!of->canReadLine())
            of->waitForReadyRead(limitMs);
        return QString::fromUtf8(of->readLine()).trimmed();
    }

    static SwaySession *session;
    static QProcess *nativeWindow;
    static QProcess *xWindow;
    static bool nativeReady;
    static bool xReady;
};

SwaySession *WaylandSway::session = nullptr;
QProcess *WaylandSway::nativeWindow = nullptr;
QProcess *WaylandSway::xWindow = nullptr;
bool WaylandSway::nativeReady = false;
bool WaylandSway::xReady = false;

TEST_F(WaylandSway, KeysReachAnX11WindowAndSayWhyNotANativeOne) {
    focus(xWindow);
    EXPECT_EQ(run({QStringLiteral("keys"), QStringLiteral("a")}), QStringLiteral("ok"));
    EXPECT_TRUE(eventOf(xWindow, WAIT_LIMIT_MS).startsWith(QLatin1String("P 0x41")));

    focus(nativeWindow);
    const QString refused = run({QStringLiteral("keys"), QStringLiteral("a")});
    EXPECT_TRUE(refused.startsWith(
        QStringLiteral("【键盘按键】当前 Wayland 桌面（sway）没有提供远程桌面门户")))
        << refused.toStdString();
    EXPECT_EQ(eventOf(nativeWindow, 300), QString());
}

TEST_F(WaylandSway, ClicksReachAnX11WindowAndSayWhyNotANativeOne) {
    const QPoint overNative = window(nativeWindow).rect.center();
    const QString refused = run(
        {QStringLiteral("move"), QString::number(overNative.x()), QString::number(overNative.y())});
    EXPECT_TRUE(refused.contains(QStringLiteral("无法操作 Wayland 程序上的鼠标")))
        << refused.toStdString();
    const QString clickRefused = run({QStringLiteral("click")});
    EXPECT_TRUE(clickRefused.contains(QStringLiteral("没有提供远程桌面门户")))
        << clickRefused.toStdString();
    EXPECT_EQ(eventOf(nativeWindow, 300), QString());

    const QPoint overX = window(xWindow).rect.center();
    EXPECT_EQ(run({QStringLiteral("move"), QString::number(overX.x()), QString::number(overX.y())}),
              QStringLiteral("ok"));
    EXPECT_EQ(run({QStringLiteral("click")}), QStringLiteral("ok"));
    QString event;
    ASSERT_TRUE(waitFor([&] {
        event = eventOf(xWindow, 100);
        return event.startsWith(QLatin1Char('M'));
    }));
    EXPECT_EQ(event, QStringLiteral("M 1 press"));
}

TEST_F(WaylandSway, TheClipboardTextIsThereForWaylandReaders) {
    if (QStandardPaths::findExecutable(QStringLiteral("wl-paste")).isEmpty())
        GTEST_SKIP() << "wl-paste is not installed (package wl-clipboard)";
    focus(xWindow);
    QProcess *owner = nullptr;
    const QString text = QStringLiteral("从任务复制 ✓");
    ASSERT_EQ(run({QStringLiteral("clipboard"), text}, &owner), QStringLiteral("ok"));
    QProcess *paste = session->start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")},
                                     session->environment());
    ASSERT_TRUE(paste->waitForFinished(WAIT_LIMIT_MS));
    EXPECT_EQ(QString::fromUtf8(paste->readAllStandardOutput()), text);
    owner->closeWriteChannel();
}

TEST_F(WaylandSway, AScreenshotComesFromThePortalOrFailsNamingIt) {
    QTemporaryDir dir;
    // The task numbers its shots: the folder holds what it saved.
    const QDir out(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    const QString path = out.filePath(QStringLiteral("shot.png"));
    const QString missing = run({QStringLiteral("shot"), path});
    EXPECT_TRUE(
        missing.startsWith(QStringLiteral("【屏幕截图】当前 Wayland 桌面（sway）没有提供截图门户")))
        << missing.toStdString();
    EXPECT_TRUE(out.isEmpty());

    if (QStandardPaths::findExecutable(QStringLiteral("grim")).isEmpty())
        GTEST_SKIP() << "grim is not installed";
    // A portal whose screenshots are grim's of this desktop.
    QProcess *portal =
        session->start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(VELLORIN_FAKE_PORTAL_SCRIPT), QStringLiteral("--log"),
                        dir.filePath(QStringLiteral("calls.log")), QStringLiteral("--shots"),
                        dir.path(), QStringLiteral("--grim")},
                       session->environment());
    ASSERT_EQ(readLine(*portal), QStringLiteral("ready")) << session->programsLog().toStdString();
    EXPECT_EQ(run({QStringLiteral("shot"), path}), QStringLiteral("ok"));
    const QStringList saved = out.entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    const QImage shot(out.filePath(saved.first()));
    EXPECT_EQ(shot.size(), QSize(1600, 1000));
    // The test windows are light; the portal's black would have been refused.
    EXPECT_NE(shot.pixelColor(window(xWindow).rect.center()), QColor(Qt::black));
    QFile::remove(out.filePath(saved.first()));

    // The active window: XWayland tells where its own lies, nothing tells of a native one.
    focus(xWindow);
    EXPECT_EQ(run({QStringLiteral("shot"), path, QStringLiteral("2")}), QStringLiteral("ok"));
    const QStringList active = out.entryList(QDir::Files);
    ASSERT_EQ(active.size(), 1);
    const QSize windowSize = QImage(out.filePath(active.first())).size();
    EXPECT_FALSE(windowSize.isEmpty());
    EXPECT_LE(windowSize.width(), window(xWindow).rect.width());
    QFile::remove(out.filePath(active.first()));
    focus(nativeWindow);
    const QString native = run({QStringLiteral("shot"), path, QStringLiteral("2")});
    EXPECT_TRUE(native.contains(QStringLiteral("无法只截取活动窗口"))) << native.toStdString();
    EXPECT_TRUE(out.isEmpty());
    portal->closeWriteChannel();
    portal->terminate();
}

TEST_F(WaylandSway, TheWindowOfANativeProgramIsOutOfReachAndSaysSo) {
    const QString refused =
        run({QStringLiteral("state"), QString::number(window(nativeWindow).pid)});
    EXPECT_TRUE(refused.contains(QStringLiteral("的窗口不是 X11 窗口"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("没有这样的桌面门户"))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("没有窗口"))) << refused.toStdString();
}

} // namespace
