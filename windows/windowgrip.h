#pragma once

#include <QLabel>
#include <QPoint>

// The "◢" at the lower right of an auxiliary window: dragging it drags the window's lower right
// corner with the pointer. The window keeps its own minimum size.
class WindowGrip : public QLabel {
public:
    WindowGrip(QWidget *parent, int tipTime);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The pointer's position minus the window's size when the drag began.
    QPoint m_offset;
    bool m_dragging = false;
};
