#include "platform/linux/waylandsession.h"

#include "platform/guisession.h"

#include <QDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

bool socketListens(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool live =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return live;
}

} // namespace

SessionEnvironment SessionEnvironment::fromProcess() {
    SessionEnvironment env;
    env.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    env.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    env.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    env.display = qEnvironmentVariable("DISPLAY");
    env.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    return env;
}

DisplaySession detectSession(const SessionEnvironment &env) {
    DisplaySession session;
    session.x11 = !env.display.isEmpty();
    session.desktop = env.currentDesktop;
    if (env.waylandDisplay.isEmpty() ||
        env.sessionType.compare(QLatin1String("x11"), Qt::CaseInsensitive) == 0)
        return session;
    QString socket = env.waylandDisplay;
    if (!QDir::isAbsolutePath(socket)) {
        if (env.runtimeDir.isEmpty())
            return session;
        socket = QDir(env.runtimeDir).filePath(socket);
    }
    session.wayland = socketListens(socket);
    return session;
}

const DisplaySession &currentSession() {
    static const DisplaySession session = detectSession(SessionEnvironment::fromProcess());
    return session;
}

QString desktopName(const DisplaySession &session) {
    const QString first = session.desktop.section(QLatin1Char(':'), 0, 0).trimmed();
    return first.isEmpty() ? QStringLiteral("当前 Wayland 桌面")
                           : QStringLiteral("当前 Wayland 桌面（%1）").arg(first);
}

QString nativeWindowsLimit(const DisplaySession &session) {
    return QStringLiteral("%1不允许程序改变其他程序的窗口，也没有这样的桌面门户，无法改变 Wayland "
                          "程序窗口的状态、透明度和位置")
        .arg(desktopName(session));
}

QByteArray guiBackendFor(const DisplaySession &session) {
    if (!session.wayland)
        return {};
    // Through XWayland the clipboard and the X11 tools work as on an X desktop; natively only
    // where no X server is there.
    return session.x11 ? QByteArrayLiteral("xcb") : QByteArrayLiteral("wayland");
}

void chooseGuiBackend() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const QByteArray backend = guiBackendFor(currentSession());
    if (!backend.isEmpty())
        qputenv("QT_QPA_PLATFORM", backend);
}
