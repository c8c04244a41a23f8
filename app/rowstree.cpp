#include "app/rowstree.h"

#include "core/helpers.h"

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

QVariant TaskRowItem::data(int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column < 0 || column >= Columns)
            return QVariant();
        if (column == 0 && texts[0].isNull())
            return QStringLiteral(" %1(%2)").arg(name).arg(id);
        if (column == 2 && texts[2].isNull())
            return getDatetime_string(startTime);
        return texts[column];
    case Qt::DecorationRole:
        return column == 0 && !icon.isNull() ? QVariant(icon) : QVariant();
    case IdRole:
        return column == 0 ? QVariant(id) : QVariant();
    case LevelRole:
        return column == 0 ? QVariant(level) : QVariant();
    default:
        return TaggedItem::data(column, role);
    }
}

void TaskRowItem::setData(int column, int role, const QVariant &value) {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column < 0 || column >= Columns)
            break;
        texts[column] = value.toString();
        changed();
        return;
    case Qt::DecorationRole:
        if (column != 0)
            break;
        icon = value.value<QIcon>();
        changed();
        return;
    case IdRole:
        if (column != 0)
            break;
        id = value.toLongLong();
        return;
    case LevelRole:
        if (column != 0)
            break;
        level = value.toInt();
        return;
    default:
        break;
    }
    TaggedItem::setData(column, role, value);
}

QVariant TimerRowItem::data(int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column < 0 || column >= Columns)
            return QVariant();
        if (!m_texts[column].isNull())
            return m_texts[column];
        switch (column) {
        case 0:
            return QStringLiteral(" %1(%2)")
                .arg(name.isNull() ? QStringLiteral("-") : name)
                .arg(taskId);
        case 1:
            return describe;
        case 2:
            return mainName;
        case 3:
            return getDatetime_string(dueTime);
        default:
            return QString::number(runsLeft);
        }
    case Qt::DecorationRole:
        return column == 0 && !icon.isNull() ? QVariant(icon) : QVariant();
    case EntryIdRole:
        return column == 0 ? QVariant::fromValue(entryId) : QVariant();
    case TaskIdRole:
        return column == 0 ? QVariant(taskId) : QVariant();
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void TimerRowItem::setData(int column, int role, const QVariant &value) {
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < Columns) {
        m_texts[column] = value.toString();
        if (treeWidget())
            emitDataChanged();
        return;
    }
    if (role == Qt::DecorationRole && column == 0) {
        icon = value.value<QIcon>();
        if (treeWidget())
            emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

void TimerRowItem::setDueTime(double due) {
    dueTime = due;
    m_texts[3] = QString();
    if (treeWidget())
        emitDataChanged();
}

void TimerRowItem::setRunsLeft(qint64 runs) {
    runsLeft = runs;
    m_texts[4] = QString();
    if (treeWidget())
        emitDataChanged();
}
