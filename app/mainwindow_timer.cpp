#include "app/mainwindow.h"

#include "app/rowstree.h"

#include "core/database.h"
#include "core/diag.h"
#include "core/helpers.h"
#include "core/storedvalues.h"
#include "engine/scheduler.h"
#include "widgets/treehelpers.h"

#include <QSplitter>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>

namespace {

struct TaskBrief {
    QString name;
    QString describe;
    int kind = -1;
};

void takeBriefs(const DbRows &r, QHash<qint64, TaskBrief> *briefs) {
    for (const DbRow &row : r.rows)
        briefs->insert(row.value(0).toLongLong(), {row.value(1).toString(), row.value(2).toString(),
                                                   storedKind(row.value(3))});
}

// One statement for any number of tasks: the ids go in as one bound JSON array. A SQLite built
// without JSON gets them in bounded lists of bound values instead.
QHash<qint64, TaskBrief> readBriefs(const QSet<qint64> &ids) {
    QHash<qint64, TaskBrief> briefs;
    if (ids.isEmpty())
        return briefs;
    briefs.reserve(ids.size());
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
    if (r.ok) {
        takeBriefs(r, &briefs);
        return briefs;
    }
    constexpr qsizetype CHUNK = 500;
    const QList<qint64> all(ids.cbegin(), ids.cend());
    for (qsizetype from = 0; from < all.size(); from += CHUNK) {
        QVariantList values;
        QStringList marks;
        for (qsizetype i = from; i < std::min(all.size(), from + CHUNK); ++i) {
            values << all.at(i);
            marks << QStringLiteral("?");
        }
        const DbRows part = getDatabFromSQL(
            QStringLiteral("SELECT id, name, describe, type FROM task WHERE id IN (%1)")
                .arg(marks.join(QLatin1Char(','))),
            values, DB_TASK);
        if (!part.ok) {
            diag::write(QStringLiteral("timer panel: tasks unreadable: %1").arg(part.error));
            return briefs;
        }
        takeBriefs(part, &briefs);
    }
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

namespace {

template <typename List, typename Id> bool ascending(const List &list, Id id) {
    for (qsizetype i = 1; i < list.size(); ++i) {
        if (!(id(list.at(i - 1)) < id(list.at(i))))
            return false;
    }
    return true;
}

} // namespace

void MainWindow::syncTimerPanel(bool rebuild) {
    if (m_timerDeferred)
        return;
    const QList<RunningEntry> entries = m_scheduler.snapshot();
    // The counter follows the running list even while the panel is hidden.
    setCounter(entries.size());
    if (m_timerRowsAfterPaint)
        return;
    if (!isShowTimer || rebuild) {
        clearTimerRows();
        if (!isShowTimer)
            return;
    }

    // Which rows stay and which entries are new. Entries are listed in arming order, which is
    // the order of their ids; both lists are then walked side by side without a lookup table.
    const auto entryId = [](const RunningEntry &e) { return e.entryId; };
    const auto rowId = [](const TimerRow &r) { return r.entryId; };
    QList<bool> stays(m_timerRows.size(), false);
    QList<bool> fresh(entries.size(), true);
    bool inOrder = true;
    if (ascending(entries, entryId) && ascending(m_timerRows, rowId)) {
        for (qsizetype i = 0, j = 0; i < entries.size() && j < m_timerRows.size();) {
            const quint64 a = entries.at(i).entryId;
            const quint64 b = m_timerRows.at(j).entryId;
            if (a == b) {
                fresh[i++] = false;
                stays[j++] = true;
            } else if (a < b) {
                ++i;
            } else {
                ++j;
            }
        }
    } else {
        QHash<quint64, qsizetype> listed;
        listed.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            listed.insert(entries.at(i).entryId, i);
        qsizetype last = -1;
        for (qsizetype j = 0; j < m_timerRows.size(); ++j) {
            const auto it = listed.constFind(m_timerRows.at(j).entryId);
            if (it == listed.cend())
                continue;
            stays[j] = true;
            fresh[*it] = false;
            // The rows left must keep the list's order; new rows go between them.
            inOrder = inOrder && *it > last;
            last = *it;
        }
    }

    // Rows of entries that are gone leave in runs of neighbours, each run in one step.
    QTreeWidgetItem *current = ctrl_treeTimer->currentItem();
    for (qsizetype j = m_timerRows.size() - 1; j >= 0;) {
        if (stays.at(j) && inOrder) {
            --j;
            continue;
        }
        const qsizetype end = j;
        for (; j >= 0 && !(stays.at(j) && inOrder); --j) {
            // The table would hand the focus to a neighbour, which the next command would act on.
            if (m_timerRows.at(j).row == current) {
                ctrl_treeTimer->setCurrentItem(nullptr);
                current = nullptr;
            }
        }
        ctrl_treeTimer->model()->removeRows(static_cast<int>(j + 1), static_cast<int>(end - j));
        m_timerRows.remove(j + 1, end - j);
    }
    if (!inOrder)
        fresh.fill(true);

    QSet<qint64> unknown;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (fresh.at(i)) {
            unknown.insert(entries.at(i).taskId);
            unknown.insert(mainTaskOf(entries.at(i)));
        }
    }
    const QHash<qint64, TaskBrief> briefs = readBriefs(unknown);

    QList<TimerRow> rows;
    rows.reserve(entries.size());
    QList<QTreeWidgetItem *> added;
    const auto flush = [&] {
        if (added.isEmpty())
            return;
        ctrl_treeTimer->insertTopLevelItems(static_cast<int>(rows.size() - added.size()), added);
        added.clear();
    };
    qsizetype kept = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RunningEntry &entry = entries.at(i);
        if (!fresh.at(i)) {
            flush();
            const TimerRow &row = m_timerRows.at(kept++);
            if (row.row->dueTime != entry.dueTime)
                row.row->setDueTime(entry.dueTime);
            if (row.row->runsLeft != entry.runsLeft)
                row.row->setRunsLeft(entry.runsLeft);
            rows.append(row);
            continue;
        }
        auto *row = new TimerRowItem();
        // Keyed by the entry: two timers of one task are two rows.
        row->entryId = entry.entryId;
        row->taskId = entry.taskId;
        row->dueTime = entry.dueTime;
        row->runsLeft = entry.runsLeft;
        // A task deleted meanwhile still shows its entry, without the names.
        const auto task = briefs.constFind(entry.taskId);
        if (task != briefs.cend()) {
            row->name = task->name.isNull() ? QStringLiteral("") : task->name;
            row->describe = task->describe;
            row->icon = kindIcon(task->kind);
        }
        const qint64 mainId = mainTaskOf(entry);
        row->mainName = QStringLiteral("-");
        if (mainId != entry.taskId) {
            const auto main = briefs.constFind(mainId);
            if (main != briefs.cend())
                row->mainName = main->name;
        }
        rows.append({entry.entryId, row});
        added.append(row);
    }
    flush();
    m_timerRows = std::move(rows);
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
    if (show) {
        fitTimerPane();
        rebuildTimer();
    } else {
        clearTimerRows();
    }
}

void MainWindow::fitTimerPane() {
    // The divider shares the height out by its stretch factors, which left the panel about
    // three and a half rows; it gets the height of its five rows where the window has it.
    auto *pane = qobject_cast<QSplitter *>(ctrl_frameTimer->parentWidget());
    if (!pane || !isShowTimer || !m_shownOnce)
        return;
    QCoreApplication::sendPostedEvents(pane, QEvent::LayoutRequest);
    const QList<int> sizes = pane->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int timer = ctrl_frameTimer->sizeHint().height();
    if (sizes[1] >= timer || total - timer < ctrl_frameTask->minimumSizeHint().height())
        return;
    pane->setSizes({total - timer, timer});
}
