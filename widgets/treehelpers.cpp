#include "widgets/treehelpers.h"

#include "widgets/childof.h"
#include "widgets/fonts.h"

#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

constexpr int TagsRole = Qt::UserRole + 0x7a1;

class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_height);
        return s;
    }

private:
    int m_height;
};

struct TagColors {
    QColor foreground;
    QColor background;
};

class TreeTags : public QObject {
public:
    explicit TreeTags(QObject *parent) : QObject(parent) {}
    QHash<QString, TagColors> tags;
};

// Keeps the columns that have a width at their share of the table's width.
class ColumnStretcher : public QObject {
public:
    ColumnStretcher(QTreeWidget *table, QList<int> widths)
        : QObject(table), m_table(table), m_widths(std::move(widths)) {
        table->viewport()->installEventFilter(this);
    }
    void apply() {
        QHeaderView *h = m_table->header();
        int fixed = 0;
        int base = 0;
        for (int i = 0; i < h->count(); ++i) {
            if (i < m_widths.size() && m_widths[i] > 0)
                base += m_widths[i];
            else
                fixed += h->sectionSize(i);
        }
        const int available = m_table->viewport()->width() - fixed;
        for (int i = 0; i < h->count() && i < m_widths.size(); ++i) {
            if (m_widths[i] <= 0)
                continue;
            const int w =
                base > 0 && available > base ? m_widths[i] * available / base : m_widths[i];
            h->resizeSection(i, w);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    QTreeWidget *m_table;
    QList<int> m_widths;
};

TreeTags *treeTags(QTreeWidget *table, bool create) {
    auto *t = directChildOf<TreeTags>(table);
    if (!t && create)
        t = new TreeTags(table);
    return t;
}

void applyTags(QTreeWidgetItem *item, QTreeWidget *table, const QStringList &tags) {
    QColor fg, bg;
    if (table) {
        if (TreeTags *t = treeTags(table, false)) {
            // Later tags win, as with the toolkit's tag priority.
            for (const QString &tag : tags) {
                const auto it = t->tags.constFind(tag);
                if (it == t->tags.cend())
                    continue;
                if (it->foreground.isValid())
                    fg = it->foreground;
                if (it->background.isValid())
                    bg = it->background;
            }
        }
    }
    if (item->type() == TaggedItem::Type) {
        static_cast<TaggedItem *>(item)->setColors(fg, bg);
        return;
    }
    for (int c = 0; c < std::max(1, item->columnCount()); ++c) {
        item->setData(c, Qt::ForegroundRole, fg.isValid() ? QVariant(fg) : QVariant());
        item->setData(c, Qt::BackgroundRole, bg.isValid() ? QVariant(bg) : QVariant());
    }
}

void applyTags(QTreeWidgetItem *item) {
    applyTags(item, item->treeWidget(), itemTags(item));
}

QList<QTreeWidgetItem *> rowsOrSelection(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    return rows.isEmpty() ? selectedInOrder(table) : rows;
}

int indexIn(QTreeWidget *table, QTreeWidgetItem *item) {
    QTreeWidgetItem *p = item->parent();
    return p ? p->indexOfChild(item) : table->indexOfTopLevelItem(item);
}

int siblingCount(QTreeWidget *table, QTreeWidgetItem *item) {
    QTreeWidgetItem *p = item->parent();
    return p ? p->childCount() : table->topLevelItemCount();
}

// Moves a row among its siblings, keeping its selection, expansion and the current row.
void moveTo(QTreeWidget *table, QTreeWidgetItem *item, int to) {
    const int from = indexIn(table, item);
    if (from < 0 || from == to)
        return;
    const bool selected = item->isSelected();
    const bool expanded = item->isExpanded();
    const bool current = table->currentItem() == item;
    QTreeWidgetItem *p = item->parent();
    if (p) {
        p->takeChild(from);
        p->insertChild(to, item);
    } else {
        table->takeTopLevelItem(from);
        table->insertTopLevelItem(to, item);
    }
    item->setExpanded(expanded);
    if (current)
        table->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(selected);
}

} // namespace

QList<QTreeWidgetItem *> selectedInOrder(QTreeWidget *table) {
    QList<QTreeWidgetItem *> out;
    for (QTreeWidgetItemIterator it(table, QTreeWidgetItemIterator::Selected); *it; ++it)
        out.append(*it);
    return out;
}

void setTreetableStyle(QTreeWidget *table, int rowHeight, const QString &styleName,
                       const QString &textColor, int indicators) {
    if (!styleName.isEmpty())
        table->setProperty("tableStyle", styleName);
    table->setFont(makeFont(QStringLiteral("宋体"), 9));
    QAbstractItemDelegate *old = table->itemDelegate();
    table->setItemDelegate(new RowHeightDelegate(rowHeight, table));
    if (old && old->parent() == table)
        old->deleteLater();
    table->setUniformRowHeights(true);
    QPalette pal = table->palette();
    pal.setColor(QPalette::Text, QColor(textColor));
    table->setPalette(pal);
    table->setRootIsDecorated(indicators != 0);
}

void setTreeColumns(QTreeWidget *table, const QStringList &headings, const QList<int> &widths,
                    int treeColumn) {
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHeaderLabels(headings);
    if (treeColumn == 0)
        table->setRootIsDecorated(false);
    QHeaderView *h = table->header();
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    for (int i = 0; i < headings.size(); ++i) {
        if (i < widths.size() && widths[i] > 0)
            h->resizeSection(i, widths[i]);
        else
            h->resizeSection(i, h->defaultSectionSize());
    }
    stopColumnStretch(table);
    auto *stretcher = new ColumnStretcher(table, widths);
    stretcher->apply();
}

void stopColumnStretch(QTreeWidget *table) {
    delete directChildOf<ColumnStretcher>(table);
}

void setTreeTag(QTreeWidget *table, const QString &tag, const QColor &foreground,
                const QColor &background) {
    treeTags(table, true)->tags.insert(tag, {foreground, background});
    for (QTreeWidgetItemIterator it(table); *it; ++it) {
        if (itemTags(*it).contains(tag))
            applyTags(*it);
    }
}

void setItemTags(QTreeWidgetItem *item, const QStringList &tags) {
    setItemTags(item->treeWidget(), item, tags);
}

TaggedItem::TaggedItem() : QTreeWidgetItem(Type) {}

QVariant TaggedItem::data(int column, int role) const {
    switch (role) {
    case Qt::ForegroundRole:
        return m_foreground.isValid() ? QVariant(m_foreground) : QVariant();
    case Qt::BackgroundRole:
        return m_background.isValid() ? QVariant(m_background) : QVariant();
    case TagsRole:
        return column == 0 ? QVariant(tags) : QVariant();
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void TaggedItem::setColors(const QColor &foreground, const QColor &background) {
    if (foreground == m_foreground && background == m_background)
        return;
    m_foreground = foreground;
    m_background = background;
    changed();
}

void TaggedItem::changed() {
    if (treeWidget())
        emitDataChanged();
}

void setItemTags(QTreeWidget *table, QTreeWidgetItem *item, const QStringList &tags) {
    if (item->type() == TaggedItem::Type)
        static_cast<TaggedItem *>(item)->tags = tags;
    else
        item->setData(0, TagsRole, tags);
    applyTags(item, table, tags);
}

QStringList itemTags(const QTreeWidgetItem *item) {
    return item->data(0, TagsRole).toStringList();
}

namespace {

// Leaves first, each row without children when it goes: a row's destructor deletes its
// children recursively, which a tree thousands of levels deep does not survive.
void deleteDetached(const QList<QTreeWidgetItem *> &rows) {
    QList<QTreeWidgetItem *> order;
    QList<QTreeWidgetItem *> todo = rows;
    while (!todo.isEmpty()) {
        QTreeWidgetItem *row = todo.takeLast();
        order.append(row);
        for (int i = 0; i < row->childCount(); ++i)
            todo.append(row->child(i));
    }
    // Every row after its parent in order, so from the back each one has lost its children.
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        delete *it;
}

// Rows this many levels deep are deleted by the toolkit's own recursion without harm.
constexpr int INT_SAFE_RECURSION_LEVELS = 1000;

bool shallowerThan(QTreeWidget *table, int levels) {
    QList<std::pair<const QTreeWidgetItem *, int>> todo;
    todo.append({table->invisibleRootItem(), 0});
    while (!todo.isEmpty()) {
        const auto [row, level] = todo.takeLast();
        if (level >= levels)
            return false;
        for (int i = 0; i < row->childCount(); ++i) {
            const QTreeWidgetItem *child = row->child(i);
            if (child->childCount() > 0)
                todo.append({child, level + 1});
        }
    }
    return true;
}

} // namespace

int cleanItems(QTreeWidget *table) {
    const int n = table->topLevelItemCount();
    // One reset of the table, which drops the expanded rows' persistent indexes at once, unless
    // the tree is too deep for the toolkit's recursive delete.
    if (shallowerThan(table, INT_SAFE_RECURSION_LEVELS)) {
        table->clear();
        return n;
    }
    // Each expanded row holds a persistent index that every removal would have to update.
    {
        const QSignalBlocker quiet(table);
        table->collapseAll();
    }
    deleteDetached(table->invisibleRootItem()->takeChildren());
    table->clear();
    return n;
}

int deleteItems(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    rows = rowsOrSelection(table, rows);
    const QSet<QTreeWidgetItem *> given(rows.cbegin(), rows.cend());
    QList<QTreeWidgetItem *> victims;
    for (QTreeWidgetItem *item : given) {
        bool underGiven = false;
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            underGiven = underGiven || given.contains(p);
        // A row whose ancestor goes too is deleted with it.
        if (!underGiven)
            victims.append(item);
    }
    for (QTreeWidgetItem *item : std::as_const(victims)) {
        if (QTreeWidgetItem *parent = item->parent())
            parent->removeChild(item);
        else
            table->takeTopLevelItem(table->indexOfTopLevelItem(item));
    }
    deleteDetached(victims);
    return static_cast<int>(rows.size());
}

void selectAllItems(QTreeWidget *table, int mode, QTreeWidgetItem *parent, int intoChildren) {
    QTreeWidgetItem *root = parent ? parent : table->invisibleRootItem();
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *item = root->child(i);
        if (mode == 1)
            item->setSelected(true);
        else if (mode == 0)
            item->setSelected(false);
        else
            item->setSelected(!item->isSelected());
        if (intoChildren == 1)
            selectAllItems(table, mode, item, intoChildren);
    }
}

int moveUp(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    rows = rowsOrSelection(table, rows);
    int top = 0;
    for (QTreeWidgetItem *item : rows) {
        const int idx = indexIn(table, item);
        if (idx == top) {
            ++top; // part of the block at the top: it cannot move
            continue;
        }
        moveTo(table, item, idx - 1);
    }
    return static_cast<int>(rows.size());
}

int moveDown(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    rows = rowsOrSelection(table, rows);
    if (rows.isEmpty())
        return 0;
    int bottom = siblingCount(table, rows.last()) - 1;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int idx = indexIn(table, *it);
        if (idx == bottom) {
            --bottom;
            continue;
        }
        moveTo(table, *it, idx + 1);
    }
    return static_cast<int>(rows.size());
}

int moveTop(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    rows = rowsOrSelection(table, rows);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (indexIn(table, *it) != 0)
            moveTo(table, *it, 0);
    }
    if (!rows.isEmpty())
        table->scrollToItem(rows.first());
    return static_cast<int>(rows.size());
}

int moveBottom(QTreeWidget *table, QList<QTreeWidgetItem *> rows) {
    rows = rowsOrSelection(table, rows);
    for (QTreeWidgetItem *item : rows) {
        const int last = siblingCount(table, item) - 1;
        if (indexIn(table, item) != last)
            moveTo(table, item, last);
    }
    if (!rows.isEmpty())
        table->scrollToItem(rows.last());
    return static_cast<int>(rows.size());
}
