#include "app/rowstree.h"

#include <QHeaderView>
#include <QScrollBar>

RowsTree::RowsTree(int rows, int rowHeight, QWidget *parent)
    : QTreeWidget(parent), m_rows(rows), m_rowHeight(rowHeight) {}

void RowsTree::scrollTo(const QModelIndex &index, ScrollHint hint) {
    QList<QModelIndex> path;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        path.prepend(i);
    // path[n] is at level n; rows past the limit stay hidden under path[limit].
    const QModelIndex shown =
        m_levelLimit > 0 && path.size() > m_levelLimit + 1 ? path.at(m_levelLimit) : index;
    QTreeWidget::scrollTo(shown, hint);
}

QSize RowsTree::sizeHint() const {
    int width = 0;
    for (int i = 0; i < header()->count(); ++i)
        width += header()->sectionSize(i);
    const int frame = 2 * frameWidth();
    const int headerHeight = header()->isHidden() ? 0 : header()->sizeHint().height();
    // Room for the scroll bar that a long list brings.
    width += verticalScrollBar()->sizeHint().width();
    return {width + frame, m_rows * m_rowHeight + headerHeight + frame};
}
