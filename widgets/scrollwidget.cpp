#include "widgets/scrollwidget.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLayout>
#include <QListWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

QAbstractScrollArea *createScrollbarWidget(QWidget *frame, int kind, int paddingX, int paddingY) {
    QAbstractScrollArea *w = nullptr;
    switch (kind) {
    case ScrollTextArea:
        w = new QTextEdit(frame);
        break;
    case ScrollListBox:
        w = new QListWidget(frame);
        break;
    case ScrollCanvas: {
        auto *view = new QGraphicsView(frame);
        view->setScene(new QGraphicsScene(view));
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = view;
        break;
    }
    default:
        w = new QTreeWidget(frame);
        break;
    }
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (QLayout *existing = frame->layout()) {
        // The frame already lays out other widgets: the padding goes round a holder.
        auto *holder = new QWidget(frame);
        auto *inner = new QVBoxLayout(holder);
        inner->setContentsMargins(paddingX, paddingY, paddingX, paddingY);
        w->setParent(holder);
        inner->addWidget(w);
        existing->addWidget(holder);
    } else {
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(paddingX, paddingY, paddingX, paddingY);
        layout->addWidget(w);
    }
    return w;
}
