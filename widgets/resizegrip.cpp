#include "widgets/resizegrip.h"

#include "widgets/fonts.h"

#include <QMouseEvent>

ResizeGrip::ResizeGrip(QWidget *parent) : QLabel(QStringLiteral("◢"), parent) {
    setFont(makeFont(QStringLiteral("Arial"), 16));
    setCursor(Qt::SizeFDiagCursor);
}

void ResizeGrip::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const QSize size = window()->size();
    m_offset = event->globalPosition().toPoint() - QPoint(size.width(), size.height());
    m_dragging = true;
}

void ResizeGrip::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return QLabel::mouseMoveEvent(event);
    const QPoint corner = event->globalPosition().toPoint() - m_offset;
    window()->resize(corner.x(), corner.y());
}
