#include "platform/linux/x11windows.h"

#include "platform/processes.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T *p) {
    return Reply<T>(p, &std::free);
}

constexpr uint32_t ICONIC_STATE = 3;
constexpr uint32_t NET_REMOVE = 0;
constexpr uint32_t NET_ADD = 1;
// Requests on behalf of the user, as a pager or task bar sends them.
constexpr uint32_t SOURCE_PAGER = 2;

class Connection {
public:
    Connection() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c) == 0)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Connection() {
        xcb_flush(m_c);
        xcb_disconnect(m_c);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_root != XCB_NONE; }
    xcb_connection_t *c() const { return m_c; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name) {
        auto r = reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : XCB_NONE;
    }

    // The first CARDINAL or WINDOW value of a property, nullopt when it is not set.
    bool cardinal(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t *value) {
        auto r = reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, property, type, 0, 1), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
            return false;
        std::memcpy(value, xcb_get_property_value(r.get()), 4);
        return true;
    }

    std::vector<xcb_window_t> children(xcb_window_t w) {
        auto r = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr));
        if (!r)
            return {};
        const xcb_window_t *kids = xcb_query_tree_children(r.get());
        return std::vector<xcb_window_t>(kids, kids + xcb_query_tree_children_length(r.get()));
    }

    // A request to the window manager about w, as EWMH and ICCCM define them.
    void clientMessage(xcb_window_t w, xcb_atom_t type, std::initializer_list<uint32_t> data) {
        xcb_client_message_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = type;
        int i = 0;
        for (uint32_t d : data)
            e.data.data32[i++] = d;
        xcb_send_event(m_c, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
    }

    // Returns once the server has handled every request sent before.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    // Whether a window manager that follows EWMH manages the screen.
    bool managed() {
        uint32_t check = 0;
        return cardinal(m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, &check) &&
               check != 0;
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
};

// The client windows of the processes: children of the root, or of the frames a window manager
// put them in. Override-redirect windows (menus, tips) and input-only windows are no windows
// of the process.
std::vector<xcb_window_t> windowsOf(Connection &x, const std::set<uint32_t> &pids) {
    const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    std::vector<xcb_window_t> out;
    std::function<void(xcb_window_t, int)> visit = [&](xcb_window_t w, int depth) {
        auto attrs = reply(
            xcb_get_window_attributes_reply(x.c(), xcb_get_window_attributes(x.c(), w), nullptr));
        if (!attrs || attrs->override_redirect || attrs->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            return;
        uint32_t pid = 0;
        if (x.cardinal(w, pidAtom, XCB_ATOM_CARDINAL, &pid)) {
            if (pids.count(pid) != 0)
                out.push_back(w);
            return;
        }
        if (depth < 2)
            for (xcb_window_t child : x.children(w))
                visit(child, depth + 1);
    };
    for (xcb_window_t top : x.children(x.root()))
        visit(top, 1);
    return out;
}

QString processLabel(const ProcessTarget &p) {
    return p.name.isEmpty() ? QStringLiteral("PID ") + p.pid : p.name;
}

} // namespace

QStringList X11Windows::pidsOf(const ProcessTarget &process) {
    if (process.name.isEmpty())
        return {process.pid};
    QStringList pids;
    for (const ProcessRecord &r : m_processes.list())
        if (r.imageName.compare(process.name, Qt::CaseInsensitive) == 0)
            pids.append(r.pid);
    return pids;
}

namespace {

// Runs change on each window of the process; the failure when there is no display or no window.
QString eachWindow(const QString &label, const ProcessTarget &process, const QStringList &pids,
                   const QString &nativeLimit,
                   const std::function<void(Connection &, xcb_window_t)> &change) {
    // A running process whose windows X does not know has them on the compositor alone.
    const auto native = [&] {
        return QStringLiteral("【%1】进程 %2 的窗口不是 X11 窗口：%3")
            .arg(label, processLabel(process), nativeLimit);
    };
    Connection x;
    if (!x.ok()) {
        if (nativeLimit.isEmpty())
            return QStringLiteral("【%1】无法连接 X 显示").arg(label);
        return pids.isEmpty()
                   ? QStringLiteral("【%1】进程 %2 没有窗口").arg(label, processLabel(process))
                   : native();
    }
    std::set<uint32_t> ids;
    for (const QString &p : pids) {
        bool ok = false;
        const uint pid = p.toUInt(&ok);
        if (ok)
            ids.insert(pid);
    }
    const std::vector<xcb_window_t> windows = windowsOf(x, ids);
    if (windows.empty())
        return nativeLimit.isEmpty() || pids.isEmpty()
                   ? QStringLiteral("【%1】进程 %2 没有窗口").arg(label, processLabel(process))
                   : native();
    for (xcb_window_t w : windows)
        change(x, w);
    x.sync();
    return QString();
}

void applyState(Connection &x, xcb_window_t w, WindowState state) {
    const xcb_atom_t netState = x.atom("_NET_WM_STATE");
    const xcb_atom_t vert = x.atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = x.atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    switch (state) {
    case WindowState::Minimize:
        x.clientMessage(w, x.atom("WM_CHANGE_STATE"), {ICONIC_STATE});
        break;
    case WindowState::Maximize:
        xcb_map_window(x.c(), w);
        x.clientMessage(w, netState, {NET_ADD, vert, horz, SOURCE_PAGER});
        break;
    case WindowState::Normal:
        xcb_map_window(x.c(), w);
        x.clientMessage(w, netState, {NET_REMOVE, vert, horz, SOURCE_PAGER});
        break;
    case WindowState::Hide: {
        xcb_unmap_window(x.c(), w);
        // The synthetic notice withdraws the window from the window manager as well.
        xcb_unmap_notify_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_UNMAP_NOTIFY;
        e.event = x.root();
        e.window = w;
        xcb_send_event(x.c(), 0, x.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
        break;
    }
    case WindowState::Show:
        xcb_map_window(x.c(), w);
        break;
    case WindowState::Activate:
        xcb_map_window(x.c(), w);
        x.clientMessage(w, x.atom("_NET_ACTIVE_WINDOW"), {SOURCE_PAGER, XCB_CURRENT_TIME, 0});
        if (!x.managed())
            xcb_set_input_focus(x.c(), XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        break;
    }
}

} // namespace

QString X11Windows::setState(const ProcessTarget &process, WindowState state) {
    return eachWindow(QStringLiteral("进程窗口状态"), process, pidsOf(process), m_nativeLimit,
                      [state](Connection &x, xcb_window_t w) { applyState(x, w, state); });
}

QString X11Windows::setOpacity(const ProcessTarget &process, int level) {
    const uint32_t value =
        static_cast<uint32_t>(static_cast<quint64>(qBound(0, level, 255)) * 0xFFFFFFFFull / 255);
    return eachWindow(QStringLiteral("进程窗口透明度"), process, pidsOf(process), m_nativeLimit,
                      [value](Connection &x, xcb_window_t w) {
                          xcb_change_property(x.c(), XCB_PROP_MODE_REPLACE, w,
                                              x.atom("_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL,
                                              32, 1, &value);
                      });
}

X11Place x11Place(qint64 x, qint64 y, qint64 width, qint64 height) {
    static constexpr qint64 SMALLEST_POSITION = INT16_MIN;
    static constexpr qint64 LARGEST_POSITION = INT16_MAX;
    static constexpr qint64 LARGEST_SIZE = 5999;
    const auto position = [](qint64 v) {
        return int(qBound(SMALLEST_POSITION, v, LARGEST_POSITION));
    };
    const auto size = [](qint64 v) { return int(qBound(qint64(1), v, LARGEST_SIZE)); };
    return {position(x), position(y), size(width), size(height)};
}

QString X11Windows::place(const ProcessTarget &process, int toX, int toY, int toWidth,
                          int toHeight) {
    const X11Place p = x11Place(toX, toY, toWidth, toHeight);
    const int x = p.x, y = p.y, width = p.width, height = p.height;
    return eachWindow(
        QStringLiteral("进程窗口移动"), process, pidsOf(process), m_nativeLimit,
        [=](Connection &c, xcb_window_t w) {
            if (c.managed()) {
                // Static gravity: x and y are where the window's own area starts, whatever
                // frame the window manager draws around it. Flags: x, y, width, height given.
                const uint32_t gravityAndFlags = 10u | (0xFu << 8) | (SOURCE_PAGER << 12);
                c.clientMessage(w, c.atom("_NET_MOVERESIZE_WINDOW"),
                                {gravityAndFlags, static_cast<uint32_t>(x),
                                 static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                                 static_cast<uint32_t>(height)});
                return;
            }
            const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                       static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
            xcb_configure_window(c.c(), w,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
        });
}
