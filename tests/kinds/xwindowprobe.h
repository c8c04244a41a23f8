#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <QPoint>
#include <QProcess>

#include <memory>
#include <optional>

class XvfbDisplay;

// Reads back what the window tests check, straight from an X display of the test's own.
class XWindowProbe {
public:
    explicit XWindowProbe(const QString &display);
    ~XWindowProbe();
    XWindowProbe(const XWindowProbe &) = delete;
    XWindowProbe &operator=(const XWindowProbe &) = delete;

    bool ok() const;
    // The atom names in the window's _NET_WM_STATE.
    QStringList netWmState(quint32 window);
    // XCB_MAP_STATE_UNMAPPED 0, UNVIEWABLE 1, VIEWABLE 2; -1 for no such window.
    int mapState(quint32 window);
    quint32 activeWindow();
    std::optional<quint32> opacity(quint32 window);
    // The window's own area on the screen.
    QRect geometry(quint32 window);
    // The colour of one pixel of the screen as 0xRRGGBB; -1 when it cannot be read.
    qint64 screenPixel(QPoint at);
    // The CLIPBOARD selection converted to target (e.g. "image/png"); empty when the owner
    // gives nothing.
    QByteArray clipboard(const char *target);

private:
    struct Impl;
    Impl *d;
};

// The window of known colours (200 × 150 red, a blue 50 × 50 square at (20, 20)) in a process
// of its own on the display, ended with the object.
class ColourWindow {
public:
    explicit ColourWindow(const XvfbDisplay &x);
    ~ColourWindow();

    bool ok() const { return m_window != 0; }
    QString why() const { return m_why; }
    quint32 window() const { return m_window; }
    // Where its own area started on the screen once mapped.
    QPoint origin() const { return m_origin; }
    QString pid() const;

private:
    std::unique_ptr<QProcess> m_process;
    quint32 m_window = 0;
    QPoint m_origin;
    QString m_why;
};

// Reads one line of a process's output, waiting for it; empty when none comes.
QString readLineOf(QProcess &process);
