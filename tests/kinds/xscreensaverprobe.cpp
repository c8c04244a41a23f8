// Xlib's macros clash with Qt and GoogleTest; they stay in this file.
#include "sandboxes.h"

#ifdef VELLORIN_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

int screenSaverState(const QString &display) {
    Display *dpy = XOpenDisplay(display.toLocal8Bit().constData());
    if (!dpy)
        return -1;
    int state = -1;
    int eventBase = 0, errorBase = 0;
    if (XScreenSaverQueryExtension(dpy, &eventBase, &errorBase)) {
        XScreenSaverInfo *info = XScreenSaverAllocInfo();
        if (info && XScreenSaverQueryInfo(dpy, DefaultRootWindow(dpy), info))
            state = info->state;
        XFree(info);
    }
    XCloseDisplay(dpy);
    return state;
}
#else
int screenSaverState(const QString &) {
    return -1;
}
#endif
