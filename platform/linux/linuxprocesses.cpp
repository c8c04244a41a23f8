#include "platform/linux/linuxprocesses.h"

#include "platform/linux/proctree.h"

#include <QDir>
#include <QFileInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace linuxprocesses {
namespace {

constexpr unsigned long PF_KTHREAD = 0x00200000;

QByteArray readSmallFile(const char *path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    ::close(fd);
    return out;
}

struct StatFields {
    QByteArray comm;
    char state = '?';
    unsigned long flags = 0;
    QByteArray startTime;
};

// "pid (comm) state ppid ..."; comm may hold blanks and parentheses, so the fields start after
// the last ')'.
std::optional<StatFields> readStat(qint64 pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(pid));
    const QByteArray line = readSmallFile(path);
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    StatFields s;
    s.comm = line.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = line.mid(close + 1).trimmed().split(' ');
    // state is field 3 of the line, flags 9, starttime 22.
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    s.state = fields[0][0];
    s.flags = fields[6].toULong();
    s.startTime = fields[19];
    return s;
}

QString exeName(qint64 pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/exe", static_cast<long long>(pid));
    char target[4096];
    const ssize_t n = ::readlink(path, target, sizeof target - 1);
    if (n <= 0)
        return QString();
    QString full = QString::fromLocal8Bit(target, n);
    // A program replaced on disk while it runs still shows its old name.
    if (full.endsWith(QLatin1String(" (deleted)")))
        full.chop(10);
    return QFileInfo(full).fileName();
}

qint64 residentKb(qint64 pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/status", static_cast<long long>(pid));
    const QByteArray status = readSmallFile(path);
    const qsizetype at = status.indexOf("\nVmRSS:");
    if (at < 0)
        return 0;
    const qsizetype end = status.indexOf('\n', at + 1);
    QByteArray value = status.mid(at + 7, end < 0 ? -1 : end - at - 7).trimmed();
    if (value.endsWith("kB"))
        value.chop(2);
    return value.trimmed().toLongLong();
}

uid_t ownerOf(qint64 pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld", static_cast<long long>(pid));
    struct stat st {};
    if (::stat(path, &st) != 0)
        return static_cast<uid_t>(-1);
    return st.st_uid;
}

QList<qint64> allPids() {
    QList<qint64> out;
    DIR *dir = ::opendir("/proc");
    if (!dir)
        return out;
    while (const dirent *entry = ::readdir(dir)) {
        char *end = nullptr;
        const long long pid = std::strtoll(entry->d_name, &end, 10);
        if (end && *end == '\0' && pid > 0)
            out.append(pid);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

Reply property(xcb_connection_t *c, xcb_get_property_cookie_t cookie) {
    return Reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
}

QList<xcb_window_t> windowsOf(const Reply &reply) {
    QList<xcb_window_t> out;
    if (!reply || reply->format != 32)
        return out;
    const auto *w = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < n; ++i)
        out.append(w[i]);
    return out;
}

} // namespace

QHash<qint64, QString> windowTitles() {
    QHash<qint64, QString> titles;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return titles;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> conn(xcb_connect(nullptr, nullptr),
                                                                      &xcb_disconnect);
    xcb_connection_t *c = conn.get();
    if (xcb_connection_has_error(c))
        return titles;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return titles;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t wmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    QList<xcb_window_t> windows = windowsOf(
        property(c, xcb_get_property(c, 0, screen->root, clientList, XCB_ATOM_WINDOW, 0, 65536)));
    if (windows.isEmpty()) {
        // Without a window manager the programs' windows are the root's children.
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr), &std::free);
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
                windows.append(children[i]);
        }
    }
    QList<xcb_get_property_cookie_t> pidCookies, nameCookies, plainCookies;
    for (xcb_window_t w : windows) {
        pidCookies.append(xcb_get_property(c, 0, w, wmPid, XCB_ATOM_CARDINAL, 0, 1));
        nameCookies.append(xcb_get_property(c, 0, w, wmName, utf8, 0, 1024));
        plainCookies.append(xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024));
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const Reply pid = property(c, pidCookies[i]);
        const Reply name = property(c, nameCookies[i]);
        const Reply plain = property(c, plainCookies[i]);
        if (!pid || pid->format != 32 || xcb_get_property_value_length(pid.get()) < 4)
            continue;
        const qint64 owner = *static_cast<const uint32_t *>(xcb_get_property_value(pid.get()));
        QString title;
        if (name && xcb_get_property_value_length(name.get()) > 0)
            title = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                                      xcb_get_property_value_length(name.get()));
        else if (plain && xcb_get_property_value_length(plain.get()) > 0)
            title =
                QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(plain.get())),
                                    xcb_get_property_value_length(plain.get()));
        if (!title.isEmpty() && !titles.contains(owner))
            titles.insert(owner, title);
    }
    return titles;
}

std::optional<ProcessRecord> readProcess(qint64 pid, const QHash<qint64, QString> &titles) {
    const std::optional<StatFields> stat = readStat(pid);
    if (!stat || (stat->flags & PF_KTHREAD) || stat->state == 'Z' || stat->state == 'X')
        return std::nullopt;
    ProcessRecord r;
    r.imageName = exeName(pid);
    if (r.imageName.isEmpty())
        r.imageName = QString::fromLocal8Bit(stat->comm);
    r.pid = QString::number(pid);
    r.windowTitle = titles.value(pid);
    r.memoryKb = residentKb(pid);
    r.startTime = QString::fromLatin1(stat->startTime);
    return r;
}

QString endTree(qint64 pid, bool withChildren) {
    const QString label = QStringLiteral("【结束进程】");
    if (!proctree::mayEnd(pid))
        return label + QStringLiteral("PID %1 是本程序或系统进程，不能结束").arg(pid);
    // Only the user's own processes, as by name; root may end anyone's, but a task must not.
    const uid_t me = ::getuid();
    if (ownerOf(pid) != me && proctree::isAlive(pid))
        return label + QStringLiteral("PID %1 的进程属于其他用户，不能结束").arg(pid);
    QList<qint64> tree;
    if (withChildren) {
        // Held still first, so that nobody in the tree starts new children while it is ended.
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        for (int round = 0; round < 2; ++round) {
            tree = proctree::descendantsOf(pid);
            for (qint64 child : tree)
                if (proctree::mayEnd(child) && ownerOf(child) == me)
                    ::kill(static_cast<pid_t>(child), SIGSTOP);
        }
        tree = proctree::descendantsOf(pid);
    }
    // Children first: ended parents hand their children to init, where they cannot be found.
    QStringList refused;
    for (auto it = tree.crbegin(); it != tree.crend(); ++it) {
        if (!proctree::mayEnd(*it))
            continue;
        if (ownerOf(*it) != me) {
            refused.append(QString::number(*it));
            continue;
        }
        if (::kill(static_cast<pid_t>(*it), SIGKILL) != 0 && errno != ESRCH)
            refused.append(QString::number(*it));
    }
    if (::kill(static_cast<pid_t>(pid), SIGKILL) != 0) {
        if (errno == ESRCH)
            return label + QStringLiteral("PID %1 的进程已不存在").arg(pid);
        return label + QStringLiteral("无权结束 PID %1 的进程").arg(pid);
    }
    if (!refused.isEmpty())
        return label + QStringLiteral("无权结束子进程（PID:%1）").arg(refused.join(u','));
    return QString();
}

} // namespace linuxprocesses

using namespace linuxprocesses;

QList<ProcessRecord> LinuxProcesses::list() {
    const QHash<qint64, QString> titles = windowTitles();
    QList<ProcessRecord> out;
    const QList<qint64> pids = allPids();
    out.reserve(pids.size());
    for (qint64 pid : pids)
        if (auto r = readProcess(pid, titles))
            out.append(*r);
    return out;
}

std::optional<ProcessRecord> LinuxProcesses::find(const QString &pid) {
    bool ok = false;
    const qint64 id = pid.toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return readProcess(id, windowTitles());
}

QStringList LinuxProcesses::systemNames() const {
    return {QStringLiteral("systemd"),          QStringLiteral("init"),
            QStringLiteral("systemd-journald"), QStringLiteral("systemd-logind"),
            QStringLiteral("systemd-udevd"),    QStringLiteral("dbus-daemon"),
            QStringLiteral("dbus-broker"),      QStringLiteral("Xorg"),
            QStringLiteral("Xwayland"),         QStringLiteral("polkitd"),
            QStringLiteral("gnome-shell"),      QStringLiteral("plasmashell"),
            QStringLiteral("kwin_x11"),         QStringLiteral("kwin_wayland")};
}

QString LinuxProcesses::executablePath(const QString &pid) {
    bool ok = false;
    const qint64 id = pid.toLongLong(&ok);
    if (!ok || id <= 0)
        return QString();
    QString path = QFileInfo(QStringLiteral("/proc/%1/exe").arg(id)).symLinkTarget();
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return path;
}

QString LinuxProcesses::endByName(const QString &imageName, bool withChildren) {
    const uid_t me = ::getuid();
    QStringList failures;
    QStringList kept;
    for (qint64 pid : allPids()) {
        const std::optional<ProcessRecord> r = readProcess(pid);
        if (!r || r->imageName != imageName || ownerOf(pid) != me)
            continue;
        // The others of the name are still ended; these are named, and the run fails.
        if (!proctree::mayEnd(pid)) {
            kept.append(QString::number(pid));
            continue;
        }
        const QString error = endTree(pid, withChildren);
        // One of the same name may have gone with an earlier one's tree.
        if (!error.isEmpty() && proctree::isAlive(pid))
            failures.append(error);
    }
    if (!kept.isEmpty())
        failures.prepend(QStringLiteral("【结束进程】“%1”（PID %2）是本程序或系统进程，不能结束")
                             .arg(imageName, kept.join(QStringLiteral("、"))));
    return failures.join(u'\n');
}

QString LinuxProcesses::endByPid(const QString &pid, bool withChildren) {
    bool ok = false;
    const qint64 id = pid.toLongLong(&ok);
    if (!ok || id <= 0)
        return QStringLiteral("【结束进程】“%1”不是有效的进程 PID").arg(pid);
    return endTree(id, withChildren);
}
