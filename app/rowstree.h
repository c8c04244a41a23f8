#pragma once

#include "widgets/treehelpers.h"

#include <QIcon>
#include <QTreeWidget>

#include <array>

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

// A task tree row that keeps its texts, picture and keys in place instead of a list of values
// per column: the tree holds one for every task, and is built again whole.
class TaskRowItem final : public TaggedItem {
public:
    static constexpr int Columns = 6;
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int LevelRole = Qt::UserRole + 2;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    // Texts set; a null name text and start text are made from the fields below when shown, so
    // that building a large tree formats neither.
    std::array<QString, Columns> texts;
    QIcon icon;
    qint64 id = 0;
    int level = 0;
    QString name;
    double startTime = 0; // shown as a date when the start text is null
};

// A timer panel row: one armed entry, its texts made from its fields when shown.
class TimerRowItem final : public QTreeWidgetItem {
public:
    static constexpr int Columns = 5;
    static constexpr int EntryIdRole = Qt::UserRole;
    static constexpr int TaskIdRole = Qt::UserRole + 1;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    void setDueTime(double dueTime);
    void setRunsLeft(qint64 runsLeft);

    quint64 entryId = 0;
    qint64 taskId = 0;
    QString name; // null when the task is gone
    QString describe;
    QString mainName;
    double dueTime = 0;
    qint64 runsLeft = 0;
    QIcon icon;

private:
    std::array<QString, Columns> m_texts; // texts set from outside, in place of the fields
};
