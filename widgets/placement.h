#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace placement {

// The top-left corner of a window of `size` centred in `target` and moved as little as needed
// to lie inside `area`; a window larger than the area keeps the area's top-left corner.
QPoint fitted(const QRect &area, const QRect &target, QSize size);

// Places the window, at its laid-out size, centred in `target` and wholly inside the available
// area of the screen that holds the target's centre; checked again when the window is shown,
// since styles and frames can still change its size then.
void centreIn(QWidget *window, const QRect &target);
// Centred over a visible owner, else in the available area of its screen.
void centreOn(QWidget *window, const QWidget *owner = nullptr);
// Moves a window that grew back inside the available area of its screen.
void keepOnScreen(QWidget *window);

} // namespace placement
