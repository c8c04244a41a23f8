#include "widgets/popupframe.h"

#include "widgets/fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

PopupFrame::PopupFrame(QWidget *owner, int width, int height)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(width, height);
}

QLabel *PopupFrame::addTitle(const QString &text, int height) {
    auto *title = new QLabel(text, this);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(makeFont(QStringLiteral("宋体"), 12));
    title->setAutoFillBackground(true);
    QPalette pal = title->palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#000099")));
    pal.setColor(QPalette::WindowText, QColor(QStringLiteral("#FFFFFF")));
    title->setPalette(pal);
    title->setGeometry(2, 2, width() - 4, height - 2);
    return title;
}

void PopupFrame::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#565656")));
    const int w = width();
    const int h = height();
    p.drawRect(0, 0, w, 2);
    p.drawRect(0, h - 2, w, 2);
    p.drawRect(0, 0, 2, h);
    p.drawRect(w - 2, 0, 2, h);
}

void PopupFrame::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
