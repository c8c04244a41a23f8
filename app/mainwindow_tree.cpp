#include "app/mainwindow.h"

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

constexpr int TaskIdRole = Qt::UserRole;
// The row's level (main tasks are 0), kept so that expanding need not walk up a deep chain.
constexpr int LevelRole = Qt::UserRole + 2;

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

QTreeWidgetItem *MainWindow::makeTaskRow(const TreeTask &task, const QStringList &parentTags,
                                         double now, QStringList *tags) {
    auto *row = new QTreeWidgetItem();
    row->setText(0, QStringLiteral(" %1(%2)").arg(task.name).arg(task.id));
    row->setIcon(0, kindIcon(task.kind));
    row->setText(1, task.describe);
    row->setText(2, task.parent == 0 ? getDatetime_string(task.start_time)
                                     : getTimeFromSeconds(task.after_time) + QStringLiteral("后"));
    row->setText(3, task.period == 0 ? QStringLiteral("-") : QString::number(task.period));
    row->setText(4, QString::number(task.timec));
    row->setText(5, statusText(task, now));
    row->setData(0, TaskIdRole, task.id);
    *tags = tagsFor(task, parentTags, now);
    return row;
}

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

    // The rows are built apart from the table and handed over at once; the tags take their
    // colours only inside the table.
    struct Pending {
        QTreeWidgetItem *row;
        QStringList tags;
    };
    QList<Pending> pending;
    pending.reserve(forest.tasks.size());
    QList<QTreeWidgetItem *> tops;
    struct Visit {
        int index;
        QTreeWidgetItem *parentRow;
        qsizetype parentPending;
        int level;
    };
    QList<Visit> stack;
    for (auto it = forest.roots.crbegin(); it != forest.roots.crend(); ++it)
        stack.append({*it, nullptr, -1, 0});
    int deepest = 0;
    while (!stack.isEmpty()) {
        const Visit visit = stack.takeLast();
        const TreeTask &task = forest.tasks.at(visit.index);
        QStringList tags;
        static const QStringList noTags;
        QTreeWidgetItem *row = makeTaskRow(
            task, visit.parentPending >= 0 ? pending.at(visit.parentPending).tags : noTags, now,
            &tags);
        row->setData(0, LevelRole, visit.level);
        if (visit.parentRow)
            visit.parentRow->addChild(row);
        else
            tops.append(row);
        m_rows.insert(task.id, row);
        pending.append({row, std::move(tags)});
        const qsizetype self = pending.size() - 1;
        deepest = std::max(deepest, visit.level);
        const QList<int> children = forest.childrenOf.value(task.id);
        for (auto c = children.crbegin(); c != children.crend(); ++c)
            stack.append({*c, row, self, visit.level + 1});
    }
    ctrl_treeTask->addTopLevelItems(tops);
    for (const Pending &p : std::as_const(pending))
        setItemTags(p.row, p.tags);
    for (QTreeWidgetItem *top : std::as_const(tops))
        ctrl_treeTask->expandRecursively(ctrl_treeTask->indexFromItem(top),
                                         INT_MAX_EXPANDED_LEVELS - 1);
    if (deepest >= INT_MAX_EXPANDED_LEVELS)
        diag::write(QStringLiteral("task tree: %1 levels deep; levels below %2 stay folded")
                        .arg(deepest + 1)
                        .arg(INT_MAX_EXPANDED_LEVELS));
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
