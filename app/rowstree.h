#pragma once

#include <QTreeWidget>

// A tree table that asks for the height of a number of rows and the width of its columns.
class RowsTree : public QTreeWidget {
public:
    RowsTree(int rows, int rowHeight, QWidget *parent = nullptr);
    QSize sizeHint() const override;

private:
    int m_rows;
    int m_rowHeight;
};
