#include "support/x11user.h"

#include <QByteArray>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

int ignoreXErrors(Display *, XErrorEvent *) {
    return 0;
}

QByteArray property(Display *dpy, Window w, const char *name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QByteArray out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, type, &actual,
                           &format, &items, &after, &data) == Success &&
        data) {
        const int unit = format == 32 ? int(sizeof(long)) : format / 8;
        out = QByteArray(reinterpret_cast<const char *>(data), int(items) * unit);
    }
    if (data)
        XFree(data);
    return out;
}

} // namespace

X11User::X11User(const QString &display) : m_dpy(XOpenDisplay(display.toLocal8Bit().constData())) {
    // Windows come and go while they are looked at.
    XSetErrorHandler(ignoreXErrors);
}

X11User::~X11User() {
    if (!m_dpy)
        return;
    if (m_probe)
        XDestroyWindow(m_dpy, m_probe);
    XCloseDisplay(m_dpy);
}

X11User::XWindow X11User::root() const {
    return DefaultRootWindow(m_dpy);
}

void X11User::press(std::initializer_list<XKeySym> keys) {
    for (XKeySym k : keys)
        XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, k), True, CurrentTime);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
    XSync(m_dpy, False);
}

void X11User::down(XKeySym key) {
    XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, key), True, CurrentTime);
    XSync(m_dpy, False);
}

void X11User::up(XKeySym key) {
    XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, key), False, CurrentTime);
    XSync(m_dpy, False);
}

unsigned X11User::lockedModifiers() {
    XkbStateRec state{};
    XkbGetState(m_dpy, XkbUseCoreKbd, &state);
    return state.locked_mods;
}

void X11User::moveTo(const QPoint &at) {
    XTestFakeMotionEvent(m_dpy, -1, at.x(), at.y(), CurrentTime);
    XSync(m_dpy, False);
}

void X11User::click(const QPoint &at, unsigned button) {
    XTestFakeMotionEvent(m_dpy, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, button, False, CurrentTime);
    XSync(m_dpy, False);
}

bool X11User::hasSelectionOwner(const char *selection) {
    return XGetSelectionOwner(m_dpy, XInternAtom(m_dpy, selection, False)) != 0;
}

bool X11User::windowManagerServes() {
    const XWindow check = windowProperty(root(), "_NET_SUPPORTING_WM_CHECK");
    if (check == 0 || windowProperty(check, "_NET_SUPPORTING_WM_CHECK") != check)
        return false;
    if (!m_probe)
        m_probe = XCreateSimpleWindow(m_dpy, root(), 0, 0, 1, 1, 0, 0, 0);
    if (!property(m_dpy, m_probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).isEmpty())
        return true;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = m_probe;
    request.xclient.message_type = XInternAtom(m_dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(m_dpy, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(m_dpy, False);
    return false;
}

X11User::XWindow X11User::activeWindow() {
    return windowProperty(root(), "_NET_ACTIVE_WINDOW");
}

QList<X11User::Shown> X11User::shownWindowsOf(qint64 pid) {
    QList<Shown> out;
    collect(root(), pid, &out, QRect());
    return out;
}

void X11User::collect(XWindow w, qint64 pid, QList<Shown> *out, const QRect &topLevel) {
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_dpy, w, &rootReturn, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        const Window child = children[i];
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_dpy, child, &a) || a.map_state != IsViewable)
            continue;
        int x = 0;
        int y = 0;
        Window unused = 0;
        XTranslateCoordinates(m_dpy, child, root(), 0, 0, &x, &y, &unused);
        const QRect geometry(x, y, a.width, a.height);
        const QRect top = w == root() ? geometry : topLevel;
        if (pidOf(child) == pid)
            out->append({child, w, nameOf(child), geometry, top});
        collect(child, pid, out, top);
    }
    if (children)
        XFree(children);
}

qint64 X11User::pidOf(XWindow w) {
    const QByteArray value = property(m_dpy, w, "_NET_WM_PID", XA_CARDINAL);
    return value.size() >= int(sizeof(long)) ? *reinterpret_cast<const long *>(value.constData())
                                             : 0;
}

QString X11User::nameOf(XWindow w) {
    return QString::fromUtf8(
        property(m_dpy, w, "_NET_WM_NAME", XInternAtom(m_dpy, "UTF8_STRING", False)));
}

X11User::XWindow X11User::windowProperty(XWindow w, const char *name) {
    const QByteArray value = property(m_dpy, w, name, XA_WINDOW);
    return value.size() >= int(sizeof(long))
               ? *reinterpret_cast<const unsigned long *>(value.constData())
               : 0;
}
