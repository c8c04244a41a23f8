#include "app/mainwindow.h"

#include "core/database.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "core/storedvalues.h"
#include "engine/scheduler.h"
#include "widgets/treehelpers.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QTreeWidget>

namespace {

constexpr int EntryIdRole = Qt::UserRole;
constexpr int TaskIdRole = Qt::UserRole + 1;

struct TaskBrief {
    QString name;
    QString describe;
    int kind = -1;
};

// One statement for any number of tasks: the ids go in as one bound JSON array.
QHash<qint64, TaskBrief> readBriefs(const QSet<qint64> &ids) {
    QHash<qint64, TaskBrief> briefs;
    if (ids.isEmpty())
        return briefs;
    QString list;
    list.reserve(ids.size() * 8 + 2);
    list += QLatin1Char('[');
    for (const qint64 id : ids) {
        if (list.size() > 1)
            list += QLatin1Char(',');
        list += QString::number(id);
    }
    list += QLatin1Char(']');
    const DbRows r =
        getDatabFromSQL(QStringLiteral("SELECT id, name, describe, type FROM task WHERE id IN "
                                       "(SELECT value FROM json_each(?))"),
                        {list}, DB_TASK);
    if (!r.ok) {
        diag::write(QStringLiteral("timer panel: tasks unreadable: %1").arg(r.error));
        return briefs;
    }
    briefs.reserve(r.rows.size());
    for (const DbRow &row : r.rows)
        briefs.insert(row.value(0).toLongLong(),
                      {row.value(1).toString(), row.value(2).toString(), storedKind(row.value(3))});
    return briefs;
}

qint64 mainTaskOf(const RunningEntry &entry) {
    const QString &path = entry.taskPath;
    const qsizetype start = path.startsWith(QLatin1Char(',')) ? 1 : 0;
    const qsizetype end = path.indexOf(QLatin1Char(','), start);
    bool ok = false;
    const qint64 id = QStringView(path).mid(start, end < 0 ? -1 : end - start).toLongLong(&ok);
    return ok ? id : entry.taskId;
}

} // namespace

void MainWindow::setCounter(qsizetype count) {
    ctrl_count->setText(QStringLiteral("当前启动任务：%1").arg(count));
    // A count beyond the room kept for it widens the label, and the window when it must.
    const int needed = ctrl_count->sizeHint().width();
    if (needed <= ctrl_count->minimumWidth())
        return;
    ctrl_count->setMinimumWidth(needed);
    if (QLayout *top = layout()) {
        top->activate();
        setMinimumSize(minimumSize().expandedTo(top->minimumSize()));
        resize(size().expandedTo(minimumSize()));
    }
}

void MainWindow::updateTimerCount() {
    setCounter(m_scheduler.entryCount());
}

void MainWindow::refreshTimer() {
    syncTimerPanel(false);
}

void MainWindow::rebuildTimer() {
    syncTimerPanel(true);
}

void MainWindow::clearTimerRows() {
    // A rebuilt panel has no focused entry that a command could act on.
    ctrl_treeTimer->setCurrentItem(nullptr);
    cleanItems(ctrl_treeTimer);
    m_timerRows.clear();
}

void MainWindow::syncTimerPanel(bool rebuild) {
    if (m_timerDeferred)
        return;
    const QList<RunningEntry> entries = m_scheduler.snapshot();
    // The counter follows the running list even while the panel is hidden.
    setCounter(entries.size());
    if (!isShowTimer || rebuild) {
        clearTimerRows();
        if (!isShowTimer)
            return;
    }

    QHash<quint64, qsizetype> listed;
    listed.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        listed.insert(entries.at(i).entryId, i);

    // Rows of entries that are gone, in runs of neighbours so that each run leaves in one step.
    QTreeWidgetItem *current = ctrl_treeTimer->currentItem();
    for (int i = ctrl_treeTimer->topLevelItemCount() - 1; i >= 0;) {
        const quint64 id = ctrl_treeTimer->topLevelItem(i)->data(0, EntryIdRole).toULongLong();
        if (listed.contains(id)) {
            --i;
            continue;
        }
        const int last = i;
        for (; i >= 0; --i) {
            QTreeWidgetItem *row = ctrl_treeTimer->topLevelItem(i);
            const quint64 gone = row->data(0, EntryIdRole).toULongLong();
            if (listed.contains(gone))
                break;
            // The table would hand the focus to a neighbour, which the next command would act on.
            if (row == current) {
                ctrl_treeTimer->setCurrentItem(nullptr);
                current = nullptr;
            }
            m_timerRows.remove(gone);
        }
        ctrl_treeTimer->model()->removeRows(i + 1, last - i);
    }

    // The rows left must be the listed entries' rows in list order; new rows go between them.
    int expected = 0;
    bool inOrder = true;
    QSet<qint64> unknown;
    for (const RunningEntry &entry : entries) {
        const auto it = m_timerRows.constFind(entry.entryId);
        if (it == m_timerRows.cend()) {
            unknown.insert(entry.taskId);
            unknown.insert(mainTaskOf(entry));
            continue;
        }
        if (inOrder && ctrl_treeTimer->topLevelItem(expected) != it->row)
            inOrder = false;
        ++expected;
    }
    if (!inOrder) {
        clearTimerRows();
        for (const RunningEntry &entry : entries) {
            unknown.insert(entry.taskId);
            unknown.insert(mainTaskOf(entry));
        }
    }
    const QHash<qint64, TaskBrief> briefs = readBriefs(unknown);

    QList<QTreeWidgetItem *> fresh;
    int at = 0;
    const auto flush = [&] {
        if (fresh.isEmpty())
            return;
        ctrl_treeTimer->insertTopLevelItems(at, fresh);
        at += static_cast<int>(fresh.size());
        fresh.clear();
    };
    for (const RunningEntry &entry : entries) {
        const auto it = m_timerRows.find(entry.entryId);
        if (it != m_timerRows.end()) {
            flush();
            if (it->dueTime != entry.dueTime) {
                it->row->setText(3, getDatetime_string(entry.dueTime));
                it->dueTime = entry.dueTime;
            }
            if (it->runsLeft != entry.runsLeft) {
                it->row->setText(4, QString::number(entry.runsLeft));
                it->runsLeft = entry.runsLeft;
            }
            ++at;
            continue;
        }
        // A task deleted meanwhile still shows its entry, without the names.
        const auto task = briefs.constFind(entry.taskId);
        const bool found = task != briefs.cend();
        const qint64 mainId = mainTaskOf(entry);
        QString mainName = QStringLiteral("-");
        if (mainId != entry.taskId) {
            const auto main = briefs.constFind(mainId);
            if (main != briefs.cend())
                mainName = main->name;
        }
        auto *row = new QTreeWidgetItem();
        row->setText(0, QStringLiteral(" %1(%2)")
                            .arg(found ? task->name : QStringLiteral("-"))
                            .arg(entry.taskId));
        if (found) {
            row->setIcon(0, kindIcon(task->kind));
            row->setText(1, task->describe);
        }
        row->setText(2, mainName);
        row->setText(3, getDatetime_string(entry.dueTime));
        row->setText(4, QString::number(entry.runsLeft));
        // Keyed by the entry: two timers of one task are two rows.
        row->setData(0, EntryIdRole, QVariant::fromValue(entry.entryId));
        row->setData(0, TaskIdRole, entry.taskId);
        m_timerRows.insert(entry.entryId, {row, entry.dueTime, entry.runsLeft});
        fresh.append(row);
    }
    flush();
}

void MainWindow::showTimerPanel(int mode) {
    const bool show = mode == 0 ? !isShowTimer : mode == 1;
    if (show == isShowTimer)
        return;
    isShowTimer = show;
    ctrl_frameTimer->setVisible(show);
    // A first size taken without the panel leaves no room for both panes; the window grows
    // (and may not shrink) until each keeps its least height.
    if (m_shownOnce && layout()) {
        // The divider takes its handle into account only when it handles its layout request.
        QCoreApplication::sendPostedEvents(ctrl_frameTimer->parentWidget(), QEvent::LayoutRequest);
        layout()->invalidate();
        setMinimumSize(show ? m_firstSize.expandedTo(layout()->minimumSize()) : m_firstSize);
    }
    if (show)
        rebuildTimer();
    else
        clearTimerRows();
}
