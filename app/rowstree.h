#pragma once

#include <QTreeWidget>

// A tree table that asks for the height of a number of rows and the width of its columns.
// With a level limit, scrolling to a row deeper than that shows its folded ancestor at the
// limit instead of expanding every level above it.
class RowsTree : public QTreeWidget {
public:
    RowsTree(int rows, int rowHeight, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // Rows at this level (main rows are level 0) and below are never expanded; 0 for no limit.
    void setLevelLimit(int levels) { m_levelLimit = levels; }

private:
    int m_rows;
    int m_rowHeight;
    int m_levelLimit = 0;
};
