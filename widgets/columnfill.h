#pragma once

#include <QList>

class QTreeWidget;

// One column of a table takes the room the others leave. Every column keeps at least its given
// width (its present one where none is given), widened so its heading shows whole; the table is
// never narrower than all of them together, so nothing needs scrolling sideways at its smallest.
// The fill column grows and shrinks with the table, never below its own start, and gives way when
// the user widens another column. Every border stays draggable.
void fillTreeColumn(QTreeWidget *table, int column, const QList<int> &widths);

// After new rows: the columns grow to show their widest cell, each up to a bound so that one
// long cell cannot push the window off the screen, and the table grows with them. A column
// never narrows here. Nothing happens without fillTreeColumn.
void fitTreeCells(QTreeWidget *table);
