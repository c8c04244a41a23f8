#pragma once

#include <QLabel>
#include <QPoint>

// The "◢" at the lower right of a window: dragging it moves the window's lower right corner
// with the pointer. The window's minimum size keeps it from shrinking below its first size.
class ResizeGrip : public QLabel {
public:
    explicit ResizeGrip(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The pointer's position minus the window's size when the drag began.
    QPoint m_offset;
    bool m_dragging = false;
};
