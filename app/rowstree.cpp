#include "app/rowstree.h"

#include <QHeaderView>
#include <QScrollBar>

RowsTree::RowsTree(int rows, int rowHeight, QWidget *parent)
    : QTreeWidget(parent), m_rows(rows), m_rowHeight(rowHeight) {}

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
