#include "xinputprobe.h"

#include <QByteArray>

// Xlib's macros clash with Qt and GoogleTest; they stay in this file.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display *open(const QString &display) {
    return XOpenDisplay(display.toLocal8Bit().constData());
}

} // namespace

namespace xprobe {

QPoint pointer(const QString &display) {
    Display *dpy = open(display);
    if (!dpy)
        return {-1, -1};
    Window root = 0, child = 0;
    int x = -1, y = -1, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &wx, &wy, &mask);
    XCloseDisplay(dpy);
    return {x, y};
}

QStringList heldKeys(const QString &display) {
    Display *dpy = open(display);
    if (!dpy)
        return {QStringLiteral("(no display)")};
    char keys[32] = {};
    XQueryKeymap(dpy, keys);
    QStringList held;
    for (int code = 0; code < 256; ++code) {
        if (keys[code / 8] & (1 << (code % 8))) {
            const KeySym sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(code), 0, 0);
            const char *name = XKeysymToString(sym);
            held.append(name ? QString::fromLatin1(name) : QString::number(code));
        }
    }
    XCloseDisplay(dpy);
    return held;
}

QRect topLevelUnderPointer(const QString &display) {
    Display *dpy = open(display);
    if (!dpy)
        return {};
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    QRect out;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x, &y, &wx, &wy, &mask);
    XWindowAttributes a{};
    if (child != 0 && XGetWindowAttributes(dpy, child, &a))
        out = QRect(a.x, a.y, a.width, a.height);
    XCloseDisplay(dpy);
    return out;
}

bool tapMarker(const QString &display) {
    Display *dpy = open(display);
    if (!dpy)
        return false;
    const KeyCode code = XKeysymToKeycode(dpy, XK_Pause);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return code != 0;
}

} // namespace xprobe
