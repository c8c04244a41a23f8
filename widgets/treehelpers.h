#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

class QTreeWidget;

// A table's look: a named style with a fixed row height and 宋体 9 points; with indicators 0
// the rows are laid out without expand/collapse indicators (flat lists).
void setTreetableStyle(QTreeWidget *table, int rowHeight = 16, const QString &styleName = QString(),
                       const QString &textColor = QStringLiteral("#000000"), int indicators = 0);

// Headings and widths: a column with a width (same index, above 0) gets it and stretches with
// the table; one without keeps the default width. treeColumn 1: the first heading titles the
// tree column; 0: every heading is a data column. All columns are left-aligned.
void setTreeColumns(QTreeWidget *table, const QStringList &headings, const QList<int> &widths = {},
                    int treeColumn = 1);
// The columns keep the widths they have from now on, whatever the table's width.
void stopColumnStretch(QTreeWidget *table);

// Row tags: colours a tag sets show on unselected rows; selected rows keep the selection colours.
void setTreeTag(QTreeWidget *table, const QString &tag, const QColor &foreground,
                const QColor &background = QColor());
void setItemTags(QTreeWidgetItem *item, const QStringList &tags);
QStringList itemTags(const QTreeWidgetItem *item);
// A row that keeps its tag colours once for all its columns, for tables of many rows.
class TaggedItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 0x7a1;
    TaggedItem();
    QVariant data(int column, int role) const override;
    void setColors(const QColor &foreground, const QColor &background);
    QStringList tags;

protected:
    // Tells the table, when the row is in one, that what it shows has changed.
    void changed();

private:
    QColor m_foreground;
    QColor m_background;
};
// Sets the tags of a row that may not have joined the table yet, with the colours of that
// table's tags.
void setItemTags(QTreeWidget *table, QTreeWidgetItem *item, const QStringList &tags);

// Deletes every top-level row; returns how many there were.
int cleanItems(QTreeWidget *table);
// Deletes the given rows (or the selected ones when none are given); returns how many.
int deleteItems(QTreeWidget *table, QList<QTreeWidgetItem *> rows = {});
// For every row below parent (top level when null), recursively with intoChildren: mode 1
// selects it, 0 deselects it, any other mode toggles it.
void selectAllItems(QTreeWidget *table, int mode = 1, QTreeWidgetItem *parent = nullptr,
                    int intoChildren = 1);

// Reorder the rows of a flat list; rows default to the selection in table order. Each returns
// the number of rows it was given.
int moveUp(QTreeWidget *table, QList<QTreeWidgetItem *> rows = {});
int moveDown(QTreeWidget *table, QList<QTreeWidgetItem *> rows = {});
int moveTop(QTreeWidget *table, QList<QTreeWidgetItem *> rows = {});
int moveBottom(QTreeWidget *table, QList<QTreeWidgetItem *> rows = {});

// The selected rows in table order (QTreeWidget gives them in selection order).
QList<QTreeWidgetItem *> selectedInOrder(QTreeWidget *table);
