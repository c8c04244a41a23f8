#include "platform/linux/waylandsession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

enum class Socket { None, Live, Stale };

// A Unix socket at path: listening, or bound and closed again (the file stays, nobody answers).
int makeSocket(const QString &path, Socket kind) {
    if (kind == Socket::None)
        return -1;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    if (kind == Socket::Stale) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Case {
    const char *name;
    Socket socket;
    bool absolutePath;
    const char *sessionType;
    const char *display;
    bool wayland;
    bool x11;
    const char *backend;
};

const Case CASES[] = {
    {"X11 only", Socket::None, false, "x11", ":0", false, true, ""},
    {"Wayland with XWayland", Socket::Live, false, "wayland", ":1", true, true, "xcb"},
    {"Wayland without X", Socket::Live, false, "wayland", "", true, false, "wayland"},
    {"stale WAYLAND_DISPLAY, X left", Socket::Stale, false, "", ":0", false, true, ""},
    {"stale WAYLAND_DISPLAY, nothing left", Socket::Stale, false, "wayland", "", false, false, ""},
    {"socket given as a path", Socket::Live, true, "", "", true, false, "wayland"},
    {"X11 session with a nested compositor", Socket::Live, false, "x11", ":0", false, true, ""},
    {"session says Wayland, no socket named", Socket::None, false, "wayland", ":0", false, true,
     ""},
};

TEST(WaylandSession, DetectsEachKindOfSession) {
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.name);
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        const QString socketPath = runtime.filePath(QStringLiteral("wayland-7"));
        const int fd = makeSocket(socketPath, c.socket);
        SessionEnvironment env;
        env.runtimeDir = runtime.path();
        if (c.socket != Socket::None)
            env.waylandDisplay = c.absolutePath ? socketPath : QStringLiteral("wayland-7");
        env.sessionType = QString::fromLatin1(c.sessionType);
        env.display = QString::fromLatin1(c.display);
        env.currentDesktop = QStringLiteral("sway");
        const DisplaySession session = detectSession(env);
        EXPECT_EQ(session.wayland, c.wayland);
        EXPECT_EQ(session.x11, c.x11);
        EXPECT_EQ(guiBackendFor(session), QByteArray(c.backend));
        if (fd >= 0)
            ::close(fd);
    }
}

TEST(WaylandSession, NamesTheDesktopInReasons) {
    DisplaySession session;
    session.desktop = QStringLiteral("KDE:plasma");
    EXPECT_EQ(desktopName(session), QStringLiteral("当前 Wayland 桌面（KDE）"));
    session.desktop.clear();
    EXPECT_EQ(desktopName(session), QStringLiteral("当前 Wayland 桌面"));
}

} // namespace
