#include "windows/windowgrip.h"

#include "widgets/fonts.h"
#include "widgets/tooltip.h"

#include <QMouseEvent>

WindowGrip::WindowGrip(QWidget *parent, int tipTime) : QLabel(QStringLiteral("◢"), parent) {
    setFont(makeFont(QStringLiteral("Arial"), 16));
    setCursor(Qt::SizeFDiagCursor);
    setAlignment(Qt::AlignRight | Qt::AlignBottom);
    bindToolTip(this, QStringLiteral("拖动可调整@1窗口大小@1"), tipTime);
}

void WindowGrip::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const QSize size = window()->size();
    m_offset = event->globalPosition().toPoint() - QPoint(size.width(), size.height());
    m_dragging = true;
}

void WindowGrip::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return QLabel::mouseMoveEvent(event);
    const QPoint corner = event->globalPosition().toPoint() - m_offset;
    window()->resize(corner.x(), corner.y());
}
