#pragma once

class QAbstractScrollArea;
class QWidget;

// Kinds of scrollable widget createScrollbarWidget builds.
enum ScrollWidgetKind {
    ScrollTreeTable = 0,
    ScrollTextArea = 1,
    ScrollListBox = 2,
    ScrollCanvas = 3
};

// Creates in frame a tree table (kind 0, QTreeWidget), a text area (1, QTextEdit), a list box
// (2, QListWidget) or a drawing canvas (3, QGraphicsView) that fills the frame with the given
// padding and grows with it, with a vertical scroll bar at its right edge that scrolls it and
// follows it. Returns the widget; the caller configures it further.
QAbstractScrollArea *createScrollbarWidget(QWidget *frame, int kind = 0, int paddingX = 0,
                                           int paddingY = 0);
