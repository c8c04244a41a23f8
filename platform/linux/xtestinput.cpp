#include "platform/linux/xtestinput.h"

#include "platform/linux/linuxtool.h"
#include "platform/linux/x11keysyms.h"

#include <QByteArray>

#include <cstdlib>
#include <vector>

// Named before Xlib defines Relative as a macro.
constexpr CursorMove MOVE_RELATIVE = CursorMove::Relative;
constexpr CursorMove MOVE_IN_WINDOW = CursorMove::InWindow;

// Xlib's macros (None, Bool, Status) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const QString STR_KEYS_LABEL = QStringLiteral("键盘按键");
const QString STR_MOUSE_LABEL = QStringLiteral("鼠标动作");

// One connection for one call; fails with the user's reason.
class Connection {
public:
    explicit Connection(const QString &display) {
        const QByteArray name = display.toLocal8Bit();
        if (display.isEmpty()) {
            m_failure = linuxtool::noDisplay();
            if (!m_failure.isEmpty())
                return;
        }
        m_dpy = XOpenDisplay(display.isEmpty() ? nullptr : name.constData());
        if (!m_dpy) {
            m_failure = QStringLiteral("无法连接到 X 显示 %1")
                            .arg(display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display);
            return;
        }
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_dpy, &event, &error, &major, &minor))
            m_failure = QStringLiteral("X 服务器不支持 XTEST 扩展，无法模拟键盘和鼠标");
    }
    ~Connection() {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Display *dpy() const { return m_dpy; }
    QString failure() const { return m_failure; }

private:
    Display *m_dpy = nullptr;
    QString m_failure;
};

struct GroupCodes {
    std::vector<KeyCode> modifiers; // in pressing order
    KeyCode key = 0;
    bool needsNumLock = false;
};

bool isKeypadDigit(const QString &key) {
    return key.size() == 4 && key.startsWith(QLatin1String("0x6"));
}

void tap(Display *dpy, KeyCode code) {
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
}

// The keypad digits give digits only while Num Lock is on; the other side's key names mean
// the digits whatever the lock.
bool numLockOn(Display *dpy) {
    const unsigned mask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
    XkbStateRec state{};
    if (mask == 0 || XkbGetState(dpy, XkbUseCoreKbd, &state) != Success)
        return true;
    return (state.locked_mods & mask) != 0;
}

// The top-level window (a child of the root) that holds w.
Window topLevelOf(Display *dpy, Window w) {
    const Window root = DefaultRootWindow(dpy);
    for (;;) {
        Window rootReturn = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, w, &rootReturn, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

Window activeWindow(Display *dpy) {
    const Window root = DefaultRootWindow(dpy);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(dpy, root, XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            active = *reinterpret_cast<Window *>(data);
        XFree(data);
    }
    if (active == 0) {
        int revert = 0;
        XGetInputFocus(dpy, &active, &revert);
        if (active == PointerRoot || active == root)
            active = 0;
    }
    return active == 0 ? 0 : topLevelOf(dpy, active);
}

} // namespace

QString XTestKeyboard::pressKeys(const QList<KeyGroup> &groups) {
    Connection c(m_display);
    if (!c.failure().isEmpty())
        return linuxtool::labelled(STR_KEYS_LABEL, c.failure());
    Display *dpy = c.dpy();
    const auto codeOf = [dpy](const QString &name) -> KeyCode {
        const uint32_t sym = x11KeysymFor(name);
        return sym == 0 ? 0 : XKeysymToKeycode(dpy, sym);
    };
    // Every key is looked up before the first is pressed, so a group that cannot be typed
    // leaves the others unsent rather than half of them.
    std::vector<GroupCodes> codes;
    for (const KeyGroup &g : groups) {
        GroupCodes gc;
        const std::pair<bool, const char *> modifiers[] = {
            {g.ctrl, "ctrl"}, {g.alt, "alt"}, {g.shift, "shift"}};
        for (const auto &[held, name] : modifiers) {
            if (!held)
                continue;
            const KeyCode code = codeOf(QLatin1String(name));
            if (code == 0)
                return linuxtool::labelled(
                    STR_KEYS_LABEL,
                    QStringLiteral("当前键盘布局中没有按键“%1”").arg(QLatin1String(name)));
            gc.modifiers.push_back(code);
        }
        gc.key = codeOf(g.key);
        if (gc.key == 0)
            return linuxtool::labelled(STR_KEYS_LABEL,
                                       QStringLiteral("当前键盘布局中没有按键“%1”").arg(g.key));
        gc.needsNumLock = isKeypadDigit(g.key);
        codes.push_back(gc);
    }
    const KeyCode numLock = XKeysymToKeycode(dpy, XK_Num_Lock);
    for (const GroupCodes &gc : codes) {
        const bool toggle = gc.needsNumLock && numLock != 0 && !numLockOn(dpy);
        if (toggle)
            tap(dpy, numLock);
        for (KeyCode m : gc.modifiers)
            XTestFakeKeyEvent(dpy, m, True, CurrentTime);
        tap(dpy, gc.key);
        for (auto it = gc.modifiers.rbegin(); it != gc.modifiers.rend(); ++it)
            XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
        if (toggle)
            tap(dpy, numLock);
        // The lock state read for the next group must see this group's events.
        XSync(dpy, False);
    }
    XSync(dpy, False);
    return QString();
}

QString XTestMouse::moveCursor(CursorMove mode, int x, int y) {
    Connection c(m_display);
    if (!c.failure().isEmpty())
        return linuxtool::labelled(STR_MOUSE_LABEL, c.failure());
    Display *dpy = c.dpy();
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    const int width = DisplayWidth(dpy, screen);
    const int height = DisplayHeight(dpy, screen);
    long tx = x;
    long ty = y;
    if (mode == MOVE_RELATIVE) {
        Window rootReturn = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(dpy, root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
        tx += rx;
        ty += ry;
    } else if (mode == MOVE_IN_WINDOW) {
        const Window active = activeWindow(dpy);
        if (active == 0)
            return linuxtool::labelled(STR_MOUSE_LABEL,
                                       QStringLiteral("没有活动窗口，无法按窗口坐标移动光标"));
        int ox = 0, oy = 0;
        Window child = 0;
        XTranslateCoordinates(dpy, active, root, 0, 0, &ox, &oy, &child);
        tx += ox;
        ty += oy;
    }
    if (tx < 0 || ty < 0 || tx >= width || ty >= height)
        return linuxtool::labelled(STR_MOUSE_LABEL,
                                   QStringLiteral("光标位置（%1, %2）超出屏幕范围（%3×%4）")
                                       .arg(tx)
                                       .arg(ty)
                                       .arg(width)
                                       .arg(height));
    XTestFakeMotionEvent(dpy, screen, static_cast<int>(tx), static_cast<int>(ty), CurrentTime);
    XSync(dpy, False);
    return QString();
}

QString XTestMouse::click(MouseButton button, int count) {
    Connection c(m_display);
    if (!c.failure().isEmpty())
        return linuxtool::labelled(STR_MOUSE_LABEL, c.failure());
    unsigned number = 1;
    if (button == MouseButton::Right)
        number = 3;
    else if (button == MouseButton::Middle)
        number = 2;
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(c.dpy(), number, True, CurrentTime);
        XTestFakeButtonEvent(c.dpy(), number, False, CurrentTime);
    }
    XSync(c.dpy(), False);
    return QString();
}

QString XTestMouse::turnWheel(int steps) {
    Connection c(m_display);
    if (!c.failure().isEmpty())
        return linuxtool::labelled(STR_MOUSE_LABEL, c.failure());
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const unsigned number = steps > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(steps); ++i) {
        XTestFakeButtonEvent(c.dpy(), number, True, CurrentTime);
        XTestFakeButtonEvent(c.dpy(), number, False, CurrentTime);
    }
    XSync(c.dpy(), False);
    return QString();
}
