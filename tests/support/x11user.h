#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <initializer_list>

// Xlib's own header defines macros (None, Bool) that clash with other headers, so it stays out
// of this one: windows and key symbols are Xlib's XIDs.
struct _XDisplay;

// What a user sees of an X display and does on it: keys and the pointer through XTest, the
// windows on the screen. Every action is flushed to the server before it returns.
class X11User {
public:
    using XWindow = unsigned long;
    using XKeySym = unsigned long;

    explicit X11User(const QString &display);
    ~X11User();
    X11User(const X11User &) = delete;
    X11User &operator=(const X11User &) = delete;

    bool ok() const { return m_dpy != nullptr; }
    XWindow root() const;

    // Holds the keys down in order and lets them go in reverse order.
    void press(std::initializer_list<XKeySym> keys);
    void down(XKeySym key);
    void up(XKeySym key);
    // The modifiers the server keeps locked (Caps Lock, Num Lock ...).
    unsigned lockedModifiers();

    void moveTo(const QPoint &at);
    void click(const QPoint &at, unsigned button);

    bool hasSelectionOwner(const char *selection);
    // A window manager has taken the screen and serves requests, so a window mapped from now on
    // is managed (one mapped while it is still starting up is lost). Asks it the frame extents
    // of a window of its own each time until it has answered.
    bool windowManagerServes();
    // The window the window manager calls active, 0 for none.
    XWindow activeWindow();

    // The viewable windows of a process, with the parent each has.
    struct Shown {
        XWindow window;
        XWindow parent;
        QString name;
        QRect geometry; // on the screen
        QRect topLevel; // of the top-level window it lies in, itself included
    };
    QList<Shown> shownWindowsOf(qint64 pid);

private:
    void collect(XWindow w, qint64 pid, QList<Shown> *out, const QRect &topLevel);
    qint64 pidOf(XWindow w);
    QString nameOf(XWindow w);
    XWindow windowProperty(XWindow w, const char *name);

    _XDisplay *m_dpy;
    XWindow m_probe = 0;
};
