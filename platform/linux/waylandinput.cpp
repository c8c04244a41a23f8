#include "platform/linux/waylandinput.h"

#include "platform/linux/linuxtool.h"
#include "platform/linux/x11keysyms.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const QString KEYS = QStringLiteral("键盘按键");
const QString MOUSE = QStringLiteral("鼠标动作");
const QString NO_PORTAL =
    QStringLiteral("%1没有提供远程桌面门户（org.freedesktop.portal.RemoteDesktop），");
// Linux input event codes of the buttons.
constexpr int BTN_LEFT = 0x110;
constexpr int BTN_RIGHT = 0x111;
constexpr int BTN_MIDDLE = 0x112;

// What XWayland knows of its own windows: the one with the keyboard focus, the one under the
// pointer. It knows nothing of the compositor's native windows, which it reports as neither.
struct XWaylandView {
    bool focused = false;
    bool underPointer = false;
};

XWaylandView xwaylandView() {
    XWaylandView view;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (auto *f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            view.focused = f->focus != XCB_NONE && f->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
                           f->focus != root;
            std::free(f);
        }
        if (auto *p = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr)) {
            view.underPointer = p->same_screen && p->child != XCB_NONE;
            std::free(p);
        }
    }
    xcb_disconnect(c);
    return view;
}

int buttonCode(MouseButton button) {
    switch (button) {
    case MouseButton::Right:
        return BTN_RIGHT;
    case MouseButton::Middle:
        return BTN_MIDDLE;
    case MouseButton::Left:
        break;
    }
    return BTN_LEFT;
}

} // namespace

QString WaylandKeyboard::pressKeys(const QList<KeyGroup> &groups) {
    if (m_session.x11 && xwaylandView().focused)
        return m_xtest.pressKeys(groups);
    if (!m_remote->available())
        return linuxtool::labelled(
            KEYS, NO_PORTAL.arg(desktopName(m_session)) +
                      QStringLiteral("本程序无法向 Wayland 程序发送按键（只有前台窗口是 X11 "
                                     "程序时，才能经由 XWayland 按键）"));
    // Every key is looked up before the first is pressed.
    QList<QList<quint32>> sequences;
    for (const KeyGroup &g : groups) {
        QList<quint32> held;
        const std::pair<bool, const char *> modifiers[] = {
            {g.ctrl, "ctrl"}, {g.alt, "alt"}, {g.shift, "shift"}};
        for (const auto &[down, name] : modifiers)
            if (down)
                held.append(x11KeysymFor(QLatin1String(name)));
        const quint32 key = x11KeysymFor(g.key);
        if (key == 0)
            return linuxtool::labelled(KEYS, QStringLiteral("无法识别按键“%1”").arg(g.key));
        held.append(key);
        sequences.append(held);
    }
    for (const QList<quint32> &keys : sequences) {
        for (quint32 k : keys)
            if (const QString failed = m_remote->keysym(k, true); !failed.isEmpty())
                return linuxtool::labelled(KEYS, failed);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            if (const QString failed = m_remote->keysym(*it, false); !failed.isEmpty())
                return linuxtool::labelled(KEYS, failed);
    }
    return QString();
}

QString WaylandMouse::xtestLimit() const {
    if (m_session.x11 && xwaylandView().underPointer)
        return QString();
    return NO_PORTAL.arg(desktopName(m_session)) +
           QStringLiteral("本程序无法操作 Wayland 程序上的鼠标（只有鼠标指针位于 X11 程序的窗口上"
                          "时，才能经由 XWayland 操作）");
}

QString WaylandMouse::moveCursor(CursorMove mode, int x, int y) {
    if (!m_remote->available()) {
        if (!m_session.x11)
            return linuxtool::labelled(MOUSE, xtestLimit());
        // XWayland's pointer moves; it reaches something only where one of its windows is.
        if (const QString moved = m_xtest.moveCursor(mode, x, y); !moved.isEmpty())
            return moved;
        return linuxtool::labelled(MOUSE, xtestLimit());
    }
    switch (mode) {
    case CursorMove::InWindow:
        return linuxtool::labelled(
            MOUSE, QStringLiteral("%1不向程序提供活动窗口的位置，无法按窗口坐标移动光标")
                       .arg(desktopName(m_session)));
    case CursorMove::Relative:
        return linuxtool::labelled(MOUSE, m_remote->motion(x, y));
    case CursorMove::OnScreen:
        break;
    }
    return linuxtool::labelled(MOUSE, m_remote->motionTo(x, y));
}

QString WaylandMouse::click(MouseButton button, int count) {
    if (!m_remote->available()) {
        if (const QString limit = xtestLimit(); !limit.isEmpty())
            return linuxtool::labelled(MOUSE, limit);
        return m_xtest.click(button, count);
    }
    const int code = buttonCode(button);
    for (int i = 0; i < count; ++i) {
        QString failed = m_remote->button(code, true);
        if (failed.isEmpty())
            failed = m_remote->button(code, false);
        if (!failed.isEmpty())
            return linuxtool::labelled(MOUSE, failed);
    }
    return QString();
}

QString WaylandMouse::turnWheel(int steps) {
    if (!m_remote->available()) {
        if (const QString limit = xtestLimit(); !limit.isEmpty())
            return linuxtool::labelled(MOUSE, limit);
        return m_xtest.turnWheel(steps);
    }
    // The portal counts steps towards the user; the task counts them away from the user.
    return linuxtool::labelled(MOUSE, m_remote->axis(-steps));
}
