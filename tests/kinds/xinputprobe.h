#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// What a test reads back from an X display and does on it itself, apart from the code under
// test. Xlib stays in the .cpp file.
namespace xprobe {

// Where the pointer is on the screen; (-1, -1) when the display cannot be reached.
QPoint pointer(const QString &display);
// The keysym names of the keys held down ("Control_L"); empty when none is.
QStringList heldKeys(const QString &display);
// The geometry on the screen of the top-level window (a child of the root: the frame, under a
// window manager) that the pointer is over; null when it is over none.
QRect topLevelUnderPointer(const QString &display);
// Presses and releases Pause: a marker that follows everything sent before it.
bool tapMarker(const QString &display);

} // namespace xprobe
