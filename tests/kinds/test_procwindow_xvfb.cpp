// The window kinds on a display of the test's own with openbox: a window of a child process is
// minimised, maximised, restored, hidden, shown and activated, made transparent, moved and
// resized, each read back from the server.

#include "core/actionresult.h"
#include "fakes/fakeprocesses.h"
#include "kinds/procwindow/procwindowactions.h"
#include "platform/linux/x11windows.h"
#include "platform/services.h"
#include "support/scopedenv.h"
#include "support/waitfor.h"
#include "support/xvfbdisplay.h"
#include "xwindowprobe.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int MAP_UNMAPPED = 0;
constexpr int MAP_VIEWABLE = 2;

class ProcWindowXvfb : public ::testing::Test {
protected:
    XvfbDisplay x;
    std::unique_ptr<QProcess> wm;
    ScopedEnv env;
    FakeProcesses processes;
    X11Windows windows{processes};
    Services services;

    void SetUp() override {
        if (!x.ok())
            GTEST_SKIP() << x.why().toStdString();
        QString why;
        wm = x.startWindowManager(&why);
        if (!wm)
            GTEST_SKIP() << why.toStdString();
        env.set("DISPLAY", x.display());
        services.processes = &processes;
        services.windows = &windows;
    }
    void TearDown() override { XvfbDisplay::end(wm.get()); }
};

struct StateStep {
    int state;
    const char *what;
    std::function<bool(XWindowProbe &, quint32)> holds;
};

bool has(const QStringList &list, const char *atom) {
    return list.contains(QLatin1String(atom));
}

TEST_F(ProcWindowXvfb, StatesAreReadBackFromTheServer) {
    ColourWindow target(x);
    ASSERT_TRUE(target.ok()) << target.why().toStdString();
    processes.add({QStringLiteral("colour_window"), target.pid(), QString(), 0, QString()});
    XWindowProbe probe(x.display());
    ASSERT_TRUE(probe.ok());
    const StateStep steps[] = {
        {0, "minimised",
         [](XWindowProbe &p, quint32 w) {
             return has(p.netWmState(w), "_NET_WM_STATE_HIDDEN") && p.mapState(w) != MAP_VIEWABLE;
         }},
        {1, "maximised",
         [](XWindowProbe &p, quint32 w) {
             const QStringList s = p.netWmState(w);
             return has(s, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                    has(s, "_NET_WM_STATE_MAXIMIZED_HORZ") && !has(s, "_NET_WM_STATE_HIDDEN") &&
                    p.mapState(w) == MAP_VIEWABLE;
         }},
        {2, "normal",
         [](XWindowProbe &p, quint32 w) {
             const QStringList s = p.netWmState(w);
             return !has(s, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                    !has(s, "_NET_WM_STATE_MAXIMIZED_HORZ") && p.mapState(w) == MAP_VIEWABLE;
         }},
        {3, "hidden", [](XWindowProbe &p, quint32 w) { return p.mapState(w) == MAP_UNMAPPED; }},
        {4, "shown", [](XWindowProbe &p, quint32 w) { return p.mapState(w) == MAP_VIEWABLE; }},
    };
    for (const StateStep &step : steps) {
        const ActionResult r =
            setProcessStatue(services, QStringLiteral("colour_window"), QString(), step.state);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(waitFor([&] { return step.holds(probe, target.window()); }))
            << step.what << " state: " << probe.netWmState(target.window()).join(' ').toStdString()
            << " map: " << probe.mapState(target.window());
    }

    // A second window takes the focus; activating by PID gives it back to the first.
    ColourWindow other(x);
    ASSERT_TRUE(other.ok()) << other.why().toStdString();
    EXPECT_TRUE(setProcessStatue(services, QString(), other.pid(), 5).ok());
    EXPECT_TRUE(waitFor([&] { return probe.activeWindow() == other.window(); }));
    EXPECT_TRUE(setProcessStatue(services, QString(), target.pid(), 5).ok());
    EXPECT_TRUE(waitFor([&] { return probe.activeWindow() == target.window(); }))
        << "active: " << probe.activeWindow();
}

TEST_F(ProcWindowXvfb, OpacityAndPlaceHoldTheSetValues) {
    ColourWindow target(x);
    ASSERT_TRUE(target.ok()) << target.why().toStdString();
    XWindowProbe probe(x.display());
    const std::pair<int, quint32> levels[] = {{200, 0xC8C8C8C8u}, {0, 0u}, {255, 0xFFFFFFFFu}};
    for (const auto &[level, value] : levels) {
        EXPECT_TRUE(setProcessWindowTrans(services, QString(), target.pid(), level).ok());
        EXPECT_TRUE(waitFor([&] { return probe.opacity(target.window()) == value; }))
            << level << ": " << probe.opacity(target.window()).value_or(0);
    }
    const QRect places[] = {QRect(150, 120, 320, 240), QRect(10, 40, 500, 300)};
    for (const QRect &to : places) {
        EXPECT_TRUE(setProcessWindowResize(services, to.x(), to.y(), QString(), target.pid(),
                                           to.width(), to.height())
                        .ok());
        EXPECT_TRUE(waitFor([&] { return probe.geometry(target.window()) == to; }))
            << "at " << probe.geometry(target.window()).x() << ","
            << probe.geometry(target.window()).y() << " " << probe.geometry(target.window()).width()
            << "x" << probe.geometry(target.window()).height();
    }
}

TEST(X11PlaceTest, PlacesAndSizesAreClampedToWhatTheServerHolds) {
    const struct {
        qint64 x, y, width, height;
        X11Place want;
    } cases[] = {
        {200, 150, 1200, 800, {200, 150, 1200, 800}},
        {0, 0, 5999, 5999, {0, 0, 5999, 5999}},
        {2147483647, 2147483647, 2147483647, 2147483647, {32767, 32767, 5999, 5999}},
        {-2147483648LL, -40000, 0, -7, {-32768, -32768, 1, 1}},
        {-20, 6000, 6000, 1, {-20, 6000, 5999, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(x11Place(c.x, c.y, c.width, c.height), c.want);
    }
}

// Without a window manager the size goes to the server directly, where the 16 bits of the
// protocol would keep only what is left of a stored 2147483647.
TEST(ProcWindowNoManager, AHugeStoredPlaceReachesTheServerClamped) {
    XvfbDisplay x;
    if (!x.ok())
        GTEST_SKIP() << x.why().toStdString();
    ScopedEnv env;
    env.set("DISPLAY", x.display());
    FakeProcesses processes;
    X11Windows windows{processes};
    Services services;
    services.processes = &processes;
    services.windows = &windows;
    ColourWindow target(x);
    ASSERT_TRUE(target.ok()) << target.why().toStdString();
    XWindowProbe probe(x.display());
    ASSERT_TRUE(probe.ok());
    EXPECT_TRUE(setProcessWindowResize(services, 2147483647, 2147483647, QString(), target.pid(),
                                       2147483647, 2147483647)
                    .ok());
    const QRect want(32767, 32767, 5999, 5999);
    EXPECT_TRUE(waitFor([&] { return probe.geometry(target.window()) == want; }))
        << probe.geometry(target.window()).x() << "," << probe.geometry(target.window()).y() << " "
        << probe.geometry(target.window()).width() << "x"
        << probe.geometry(target.window()).height();
}

TEST_F(ProcWindowXvfb, AProcessWithoutAWindowGivesAnErrorText) {
    ColourWindow target(x);
    ASSERT_TRUE(target.ok()) << target.why().toStdString();
    const QString self = QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(setProcessStatue(services, QString(), self, 0).error,
              QStringLiteral("【进程窗口状态】进程 PID %1 没有窗口").arg(self));
    EXPECT_EQ(setProcessWindowTrans(services, QStringLiteral("nosuchprocess"), QString(), 9).error,
              QStringLiteral("【进程窗口透明度】进程 nosuchprocess 没有窗口"));
    EXPECT_EQ(setProcessWindowResize(services, 1, 2, QString(), self, 30, 40).error,
              QStringLiteral("【进程窗口移动】进程 PID %1 没有窗口").arg(self));
}

} // namespace
