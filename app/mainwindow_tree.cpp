#include "app/mainwindow.h"

#include "app/rowstree.h"
#include "app/taskforest.h"
#include "core/catalogue.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "core/storedvalues.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"

#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr int TaskIdRole = TaskRowItem::IdRole;
// The row's level (main tasks are 0), kept so that expanding need not walk up a deep chain.
constexpr int LevelRole = TaskRowItem::LevelRole;

int levelOf(const QTreeWidgetItem *row) {
    return row->data(0, LevelRole).toInt();
}

QStringList tagsFor(const TreeTask &task, const QStringList &parentTags, double now) {
    QStringList tags;
    if (task.parent == 0) {
        tags << STR_TAG_MAIN_TASK;
        if (task.start_time <= now)
            tags << STR_TAG_EXPIRED;
    } else {
        tags = parentTags;
        tags.removeAll(STR_TAG_MAIN_TASK);
    }
    if (task.status == 0 && !tags.contains(STR_TAG_DISABLED))
        tags << STR_TAG_DISABLED;
    return tags;
}

QString statusText(const TreeTask &task, double now) {
    if (task.status == 0)
        return QStringLiteral("禁用");
    if (task.parent == 0 && task.start_time <= now)
        return QStringLiteral("过期");
    return QStringLiteral("启用");
}

} // namespace

// Texts of delays and small numbers, which most rows share with others.
struct SharedRowTexts {
    QHash<qint64, QString> delays;
    QHash<qint64, QString> numbers;

    const QString &delay(qint64 seconds) {
        auto it = delays.find(seconds);
        if (it == delays.end())
            it = delays.insert(seconds, getTimeFromSeconds(seconds) + QStringLiteral("后"));
        return *it;
    }
    const QString &number(qint64 n) {
        auto it = numbers.find(n);
        if (it == numbers.end())
            it = numbers.insert(n, QString::number(n));
        return *it;
    }
};

QTreeWidgetItem *MainWindow::makeTaskRow(const TreeTask &task, const QStringList &parentTags,
                                         double now, QStringList *tags, SharedRowTexts *shared) {
    SharedRowTexts own;
    SharedRowTexts &texts = shared ? *shared : own;
    auto *row = new TaskRowItem();
    row->name = task.name;
    row->texts[1] = task.describe;
    if (task.parent == 0)
        row->startTime = task.start_time;
    else
        row->texts[2] = texts.delay(task.after_time);
    row->texts[3] = task.period == 0 ? QStringLiteral("-") : texts.number(task.period);
    row->texts[4] = texts.number(task.timec);
    row->texts[5] = statusText(task, now);
    row->icon = kindIcon(task.kind);
    row->id = task.id;
    if (tags)
        *tags = tagsFor(task, parentTags, now);
    return row;
}

namespace {

// The few tag lists a rebuild hands out, each made once and shared by its rows.
class TagLists {
public:
    // The index of the tags of a task below a row with the tags at parent (-1: none).
    qsizetype of(const TreeTask &task, qsizetype parent, double now) {
        const bool main = task.parent == 0;
        const int own =
            (main ? 1 : 0) | (main && task.start_time <= now ? 2 : 0) | (task.status == 0 ? 4 : 0);
        const qsizetype key = (parent + 1) * 8 + own;
        const auto it = m_byKey.constFind(key);
        if (it != m_byKey.cend())
            return *it;
        const QStringList tags =
            tagsFor(task, parent < 0 ? QStringList() : m_lists.at(parent), now);
        qsizetype index = m_lists.indexOf(tags);
        if (index < 0) {
            m_lists.append(tags);
            index = m_lists.size() - 1;
        }
        m_byKey.insert(key, index);
        return index;
    }
    const QStringList &at(qsizetype index) const { return m_lists.at(index); }

private:
    QList<QStringList> m_lists;
    QHash<qsizetype, qsizetype> m_byKey;
};

} // namespace

void MainWindow::refreshTask() {
    // One moment for the whole rebuild: a task cannot be future for the query and expired for
    // its tags, nor listed twice.
    const double now = m_clock.wallNow();
    const TaskForest forest = readTaskForest(now);

    hideItemTip();
    ctrl_treeTask->setUpdatesEnabled(false);
    cleanItems(ctrl_treeTask);
    m_rows.clear();
    if (!forest.ok) {
        diag::write(QStringLiteral("task tree: tasks unreadable: %1").arg(forest.error));
        report(QStringLiteral("@1任务列表读取失败！@1"), true);
    }
    m_rows.reserve(forest.tasks.size());

    // The rows are built apart from the table, their colours with them, and handed over at once.
    TagLists tagLists;
    SharedRowTexts shared;
    QList<QTreeWidgetItem *> tops;
    struct Visit {
        int index;
        QTreeWidgetItem *parentRow;
        qsizetype parentTags;
        int level;
    };
    QList<Visit> stack;
    for (auto it = forest.roots.crbegin(); it != forest.roots.crend(); ++it)
        stack.append({*it, nullptr, -1, 0});
    int deepest = 0;
    while (!stack.isEmpty()) {
        const Visit visit = stack.takeLast();
        const TreeTask &task = forest.tasks.at(visit.index);
        QTreeWidgetItem *row = makeTaskRow(task, {}, now, nullptr, &shared);
        const qsizetype tags = tagLists.of(task, visit.parentTags, now);
        setItemTags(ctrl_treeTask, row, tagLists.at(tags));
        row->setData(0, LevelRole, visit.level);
        if (visit.parentRow)
            visit.parentRow->addChild(row);
        else
            tops.append(row);
        m_rows.insert(task.id, row);
        deepest = std::max(deepest, visit.level);
        const std::span<const int> children = forest.childrenOf(task.id);
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.append({*c, row, tags, visit.level + 1});
    }
    ctrl_treeTask->addTopLevelItems(tops);
    if (deepest < INT_MAX_EXPANDED_LEVELS) {
        // Every row down to the deepest one: one layout pass instead of a walk per main task.
        ctrl_treeTask->expandAll();
    } else {
        for (QTreeWidgetItem *top : std::as_const(tops))
            ctrl_treeTask->expandRecursively(ctrl_treeTask->indexFromItem(top),
                                             INT_MAX_EXPANDED_LEVELS - 1);
        diag::write(QStringLiteral("task tree: %1 levels deep; levels below %2 stay folded")
                        .arg(deepest + 1)
                        .arg(INT_MAX_EXPANDED_LEVELS));
    }
    ctrl_treeTask->setUpdatesEnabled(true);
    updateButtons();
}

QIcon MainWindow::kindIcon(int kind) const {
    if (kind >= 0 && kind < m_kindIcons.size())
        return m_kindIcons.at(kind);
    return m_unknownKindIcon;
}

QTreeWidgetItem *MainWindow::insertTaskInTree(qint64 id, qint64 parent, const QString &name,
                                              const QString &describe, int kind, double start_time,
                                              qint64 period, qint64 timec, int status,
                                              qint64 after_time) {
    QTreeWidgetItem *parentRow = nullptr;
    if (parent != 0) {
        parentRow = m_rows.value(parent);
        // A parent that is not listed has no place for the row; the next rebuild decides.
        if (!parentRow)
            return nullptr;
    }
    const TreeTask task{id,         parent, name,  describe, kind,
                        start_time, period, timec, status,   after_time};
    QStringList tags;
    QTreeWidgetItem *row = makeTaskRow(task, parentRow ? itemTags(parentRow) : QStringList(),
                                       m_clock.wallNow(), &tags);
    row->setData(0, LevelRole, parentRow ? levelOf(parentRow) + 1 : 0);
    if (parentRow)
        parentRow->addChild(row);
    else
        ctrl_treeTask->addTopLevelItem(row);
    setItemTags(row, tags);
    if (levelOf(row) < INT_MAX_EXPANDED_LEVELS)
        row->setExpanded(true);
    m_rows.insert(id, row);
    return row;
}

void MainWindow::onRowExpanded(QTreeWidgetItem *row) {
    if (levelOf(row) < INT_MAX_EXPANDED_LEVELS)
        return;
    // Expanding by hand, by "*" or by scrolling to a deep row stops at the same level.
    row->setExpanded(false);
    if (m_depthReported)
        return;
    m_depthReported = true;
    diag::write(QStringLiteral("task tree: rows below level %1 are not expanded")
                    .arg(INT_MAX_EXPANDED_LEVELS));
    report(QStringLiteral("任务层级过深，第@1%1@1层以下的子任务不再展开")
               .arg(INT_MAX_EXPANDED_LEVELS));
    QTimer::singleShot(0, this, [this] { m_depthReported = false; });
}

qint64 MainWindow::rowId(const QTreeWidgetItem *row) {
    return row ? row->data(0, TaskIdRole).toLongLong() : 0;
}

QString MainWindow::rowLabel(const QTreeWidgetItem *row) {
    const QString text = row->text(0);
    return text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
}

QTreeWidgetItem *MainWindow::taskRow(qint64 taskId) const {
    return m_rows.value(taskId);
}

QTreeWidgetItem *MainWindow::focusedTaskRow() const {
    return ctrl_treeTask->currentItem();
}

qint64 MainWindow::focusedTaskId() const {
    return rowId(focusedTaskRow());
}

void MainWindow::selectTask(qint64 taskId) {
    QTreeWidgetItem *row = m_rows.value(taskId);
    if (!row)
        return;
    ctrl_treeTask->setCurrentItem(row);
    ctrl_treeTask->scrollToItem(row);
}

QString MainWindow::getTaskPath(qint64 taskId) const {
    QStringList ids;
    for (const QTreeWidgetItem *row = m_rows.value(taskId); row; row = row->parent())
        ids.prepend(QString::number(rowId(row)));
    if (ids.isEmpty())
        return QString();
    return QStringLiteral(",%1,").arg(ids.join(QLatin1Char(',')));
}

qint64 MainWindow::getTopParent(qint64 taskId) const {
    const QTreeWidgetItem *row = m_rows.value(taskId);
    while (row && row->parent())
        row = row->parent();
    return rowId(row);
}

QList<qint64> MainWindow::getItemWithSub(qint64 taskId) const {
    QList<qint64> ids;
    QList<const QTreeWidgetItem *> todo;
    if (const QTreeWidgetItem *row = m_rows.value(taskId))
        todo.append(row);
    while (!todo.isEmpty()) {
        const QTreeWidgetItem *row = todo.takeLast();
        ids.append(rowId(row));
        for (int i = row->childCount() - 1; i >= 0; --i)
            todo.append(row->child(i));
    }
    return ids;
}

void MainWindow::updateButtons() {
    const bool focused = focusedTaskRow() != nullptr;
    for (const char *key : {"add_sub", "edit", "delete", "enable", "disable", "tree"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(focused);
}

void MainWindow::onTaskTreeMouseMove(const QPoint &pos) {
    const QTreeWidgetItem *row = ctrl_treeTask->itemAt(pos);
    const QString key = row ? QString::number(rowId(row)) : QString();
    if (key == tip_lastItem)
        return;
    hideItemTip();
    if (!row)
        return;
    tip_lastItem = key;
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT name, parent, describe, type, note, status FROM task WHERE id=?"),
        {rowId(row)}, DB_TASK);
    if (!r.ok || r.rows.isEmpty())
        return;
    const DbRow &t = r.rows.first();
    const QString text =
        QStringLiteral("任务名称：@1%1@1\t\t任务类型：@2%2@2\t\t状态：@1%3@1\n")
            .arg(t.value(0).toString(), kindLongName(storedKind(t.value(3))),
                 t.value(5).toInt() != 0 ? QStringLiteral("启用") : QStringLiteral("禁用")) +
        QStringLiteral("任务描述：@2%1 @2\n备注：@2%2 @2")
            .arg(t.value(2).toString(), t.value(4).toString());
    m_itemTip->showtip(text, ctrl_treeTask->viewport(), pos.x(), pos.y());
}

void MainWindow::hideItemTip() {
    // An empty key is no row's key.
    tip_lastItem.clear();
    if (m_itemTip)
        m_itemTip->hidetip();
}
