#include "app/mainwindow.h"

#include "core/database.h"
#include "core/helpers.h"
#include "core/storedvalues.h"
#include "engine/scheduler.h"
#include "widgets/treehelpers.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

namespace {

constexpr int EntryIdRole = Qt::UserRole;
constexpr int TaskIdRole = Qt::UserRole + 1;

struct TaskBrief {
    bool found = false;
    QString name;
    QString describe;
    int kind = -1;
};

TaskBrief readBrief(qint64 id, QHash<qint64, TaskBrief> &cache) {
    const auto it = cache.constFind(id);
    if (it != cache.cend())
        return *it;
    TaskBrief brief;
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT name, describe, type FROM task WHERE id=?"), {id}, DB_TASK);
    if (r.ok && !r.rows.isEmpty()) {
        brief.found = true;
        brief.name = r.rows.first().value(0).toString();
        brief.describe = r.rows.first().value(1).toString();
        brief.kind = storedKind(r.rows.first().value(2));
    }
    cache.insert(id, brief);
    return brief;
}

qint64 mainTaskOf(const RunningEntry &entry) {
    const QStringList ids = entry.taskPath.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ids.isEmpty() ? entry.taskId : ids.first().toLongLong();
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
    const QList<RunningEntry> entries = m_scheduler.snapshot();
    cleanItems(ctrl_treeTimer);
    // The counter follows the running list even while the panel is hidden.
    setCounter(entries.size());
    if (!isShowTimer)
        return;
    QHash<qint64, TaskBrief> cache;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(entries.size());
    for (const RunningEntry &entry : entries) {
        // A task deleted meanwhile still shows its entry, without the names.
        const TaskBrief task = readBrief(entry.taskId, cache);
        const qint64 mainId = mainTaskOf(entry);
        QString mainName = QStringLiteral("-");
        if (mainId != entry.taskId) {
            const TaskBrief main = readBrief(mainId, cache);
            if (main.found)
                mainName = main.name;
        }
        auto *row = new QTreeWidgetItem();
        row->setText(0, QStringLiteral(" %1(%2)")
                            .arg(task.found ? task.name : QStringLiteral("-"))
                            .arg(entry.taskId));
        if (task.found)
            row->setIcon(0, kindIcon(task.kind));
        row->setText(1, task.describe);
        row->setText(2, mainName);
        row->setText(3, getDatetime_string(entry.dueTime));
        row->setText(4, QString::number(entry.runsLeft));
        // Keyed by the entry: two timers of one task are two rows.
        row->setData(0, EntryIdRole, QVariant::fromValue(entry.entryId));
        row->setData(0, TaskIdRole, entry.taskId);
        rows.append(row);
    }
    ctrl_treeTimer->addTopLevelItems(rows);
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
        refreshTimer();
    else
        cleanItems(ctrl_treeTimer);
}
