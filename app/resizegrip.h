#pragma once

#include <QLabel>
#include <QPoint>

// The "◢" at the lower right: dragging it moves the window's lower right corner with the
// pointer.
class ResizeGrip : public QLabel {
public:
    explicit ResizeGrip(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_offset;
    bool m_dragging = false;
};
