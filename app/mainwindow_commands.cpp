#include "app/mainwindow.h"

#include "app/hiding.h"
#include "app/taskcommands.h"
#include "widgets/questionbox.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/statusmarkers.h"
#include "core/taskstore.h"
#include "dialogs/setupdialog.h"
#include "engine/scheduler.h"
#include "widgets/statusline.h"
#include "widgets/tooltip.h"
#include "widgets/treehelpers.h"

#include <QPointer>
#include <QTreeWidget>

namespace {

// True, after telling the user why, when nothing was started.
bool tellNotStarted(QWidget *owner, const StartReport &started) {
    if (started.unreadable) {
        questionbox::ask(
            owner, questionbox::Icon::Warning, questionbox::Buttons::Ok,
            QStringLiteral("读取任务失败"),
            QStringLiteral("无法读取任务列表，没有启动任何任务！请检查任务数据库文件。"));
        return true;
    }
    if (started.nothingSelected) {
        questionbox::showInfo(
            owner, QStringLiteral("未发现有效任务"),
            QStringLiteral("当前指定任务中未发现有效任务！请检查任务的时间设置。"));
        return true;
    }
    return false;
}

} // namespace

void MainWindow::reportStarted(const StartReport &started, bool now) {
    if (started.showPanel)
        showTimerPanel(1);
    refreshTimer();
    if (now)
        report(fitName(ctrl_status, QStringLiteral("已成功运行“@1%1@1”任务！"), started.name));
    else
        report(QStringLiteral("已成功启动@2%1@2个计划任务，待任务时间到达后将自动执行！")
                   .arg(started.count));
}

void MainWindow::startRunTask(qint64 taskId, bool now, bool autoRun) {
    const StartReport started = m_scheduler.startRunTask(taskId, now, autoRun);
    if (tellNotStarted(this, started))
        return;
    reportStarted(started, now);
}

void MainWindow::cancelTask(qint64 taskId) {
    reportCancelled(m_scheduler.searchRunningTask(taskId, true));
}

void MainWindow::reportCancelled(int cancelled) {
    if (cancelled > 0)
        refreshTimer();
    report(cancelledReport(cancelled));
}

void MainWindow::startRunNow() {
    const QTreeWidgetItem *row = focusedTaskRow();
    if (!row) {
        report(QStringLiteral("请先@1选中@1要@2立即执行@2的任务！"), true);
        return;
    }
    const QString label = rowLabel(row);
    const StartReport started = m_scheduler.startRunTask(rowId(row), true);
    if (tellNotStarted(this, started))
        return;
    reportStarted(started, true);
    report(QStringLiteral("当前任务@1%1@1已被执行，注意检查执行效果！").arg(label));
}

void MainWindow::startTaskNow() {
    const QTreeWidgetItem *row = ctrl_treeTimer->currentItem();
    if (!row) {
        report(QStringLiteral("未发现指定任务，可能任务已执行完毕！"));
        return;
    }
    const StartReport started =
        m_scheduler.startTaskNow(row->data(0, Qt::UserRole + 1).toLongLong());
    if (started.nothingSelected || started.unreadable) {
        refreshTimer();
        tellNotStarted(this, started);
        return;
    }
    reportStarted(started, true);
}

void MainWindow::addNewTask(bool sub) {
    qint64 parent = 0;
    if (sub) {
        parent = focusedTaskId();
        if (parent == 0) {
            report(QStringLiteral("请先选择@1父任务@1！"), true);
            return;
        }
    }
    if (!m_openers.taskEditor) {
        reportNotAvailable(QStringLiteral("任务编辑"));
        return;
    }
    const TaskEditResult edited = m_openers.taskEditor(this, parent, 0, tipTime);
    if (!edited.isOK)
        return;
    if (!edited.isSuccess) {
        report(QStringLiteral("@1任务添加失败！@1"), true);
        return;
    }
    const DbRows newest = getDatabFromSQL(QStringLiteral("SELECT MAX(id) FROM task"), {}, DB_TASK);
    const std::optional<TaskRow> task = newest.ok && !newest.rows.isEmpty()
                                            ? readTask(newest.rows.first().value(0).toLongLong())
                                            : std::nullopt;
    if (!task) {
        // Stored, but not readable back: the tree shows what the database holds.
        diag::write(QStringLiteral("main window: new task unreadable: %1").arg(newest.error));
        refreshTask();
        report(fitName(ctrl_status, QStringLiteral("“@1%1@1”任务添加成功！"), edited.name));
        return;
    }
    insertTaskInTree(task->id, task->parent, task->name, task->describe, task->type,
                     task->start_time, task->period, task->timec, task->status, task->after_time);
    report(fitName(ctrl_status, QStringLiteral("“@1%1@1”任务添加成功！"), task->name));
    if (isAutoRun && task->isMain() && task->status == 1 && task->start_time > m_clock.wallNow())
        startRunTask(task->id, false, true);
}

void MainWindow::onDoubleClick_treeTask() {
    const QTreeWidgetItem *row = focusedTaskRow();
    if (!row) {
        report(QStringLiteral("请先选择要修改的@1任务@1！"), true);
        return;
    }
    if (!m_openers.taskEditor) {
        reportNotAvailable(QStringLiteral("任务编辑"));
        return;
    }
    const qint64 id = rowId(row);
    const qint64 parent = rowId(row->parent());
    if (m_scheduler.searchRunningTask(id) > 0) {
        if (questionbox::askYesNoCancel(this, QStringLiteral("修改任务"),
                                        QStringLiteral("当前任务正在运行，修改需要停止运行，"
                                                       "是否继续修改？")) !=
            questionbox::Answer::Yes)
            return;
        m_scheduler.searchRunningTask(id, true);
        refreshTimer();
    }
    const TaskEditResult edited = m_openers.taskEditor(this, parent, id, tipTime);
    if (!edited.isOK)
        return;
    if (!edited.isSuccess) {
        report(QStringLiteral("@1任务修改失败！@1"), true);
        return;
    }
    report(fitName(ctrl_status, QStringLiteral("“@1%1@1”任务修改成功！"), edited.name));
    refreshTask();
    selectTask(id);
}

void MainWindow::deleteTask() {
    QTreeWidgetItem *row = focusedTaskRow();
    if (!row) {
        report(QStringLiteral("请先@1选中@1要删除的任务！"), true);
        return;
    }
    const QString label = rowLabel(row);
    if (!questionbox::askOkCancel(
            this, QStringLiteral("删除任务"),
            QStringLiteral("确定要删除“%1”任务吗？\n其子任务也同时会被删除，请谨慎操作！")
                .arg(label)))
        return;
    const qint64 id = rowId(row);
    const QList<qint64> ids = getItemWithSub(id);
    QStringList marks;
    QVariantList values;
    for (const qint64 each : ids) {
        marks << QStringLiteral("?");
        values << each;
    }
    if (!setDatabFromSQL(QStringLiteral("DELETE FROM task WHERE id IN (%1)").arg(marks.join(',')),
                         values, DB_TASK)) {
        refreshTask();
        report(QStringLiteral("@1删除任务失败！@1“%1”仍在任务列表中。").arg(label), true);
        return;
    }
    hideItemTip();
    delete row;
    for (const qint64 each : ids)
        m_rows.remove(each);
    // The table would hand the focus to a neighbour, which the next command would act on.
    ctrl_treeTask->clearSelection();
    ctrl_treeTask->setCurrentItem(nullptr);
    cancelTask(id);
    report(fitName(ctrl_status, QStringLiteral("成功删除“@1%1@1”及其子任务！"), label));
    updateButtons();
}

void MainWindow::cleanTask() {
    if (!questionbox::askOkCancel(this, QStringLiteral("清空任务"),
                                  QStringLiteral("确定要所有任务吗？本操作无法撤销，请谨慎操作！")))
        return;
    if (!setDatabFromSQL(QStringLiteral("DELETE FROM task"), {}, DB_TASK)) {
        refreshTask();
        report(QStringLiteral("@1清空任务失败！@1任务列表未被清空。"), true);
        return;
    }
    m_scheduler.searchRunningTask(0, true);
    refreshTimer();
    hideItemTip();
    cleanItems(ctrl_treeTask);
    m_rows.clear();
    report(QStringLiteral("成功@1清空@1所有任务！"));
    updateButtons();
}

void MainWindow::setTaskStatus(int status) {
    const qint64 id = focusedTaskId();
    if (id == 0) {
        report(QStringLiteral("请先@1选中@1要设置状态的任务！"), true);
        return;
    }
    const DbRows other =
        getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task WHERE id=? AND status<>?"),
                        {id, status}, DB_TASK);
    const bool stored =
        other.ok && setDatabFromSQL(QStringLiteral("UPDATE task SET status=? WHERE id=?"),
                                    {status, id}, DB_TASK);
    refreshTask();
    selectTask(id);
    if (!stored) {
        report(QStringLiteral("@1设置任务状态失败！@1"), true);
        return;
    }
    const qint64 changed = other.rows.isEmpty() ? 0 : other.rows.first().value(0).toLongLong();
    const QString done = status == 0 ? QStringLiteral("禁用") : QStringLiteral("启用");
    const QString opposite = status == 0 ? QStringLiteral("启用") : QStringLiteral("禁用");
    if (changed > 0)
        report(QStringLiteral("成功将@1%1@1个任务@1%2@1！").arg(changed).arg(done));
    else
        report(QStringLiteral("未发现存在要@1%1@1任务！").arg(opposite));
}

void MainWindow::showTaskTree() {
    const qint64 id = focusedTaskId();
    if (id == 0) {
        report(QStringLiteral("请先@1选中@1要查看的任务！"), true);
        return;
    }
    if (!m_openers.taskTree) {
        reportNotAvailable(QStringLiteral("任务一览图"));
        return;
    }
    m_openers.taskTree(this, getTopParent(id));
}

void MainWindow::openLogs() {
    if (!m_openers.logManager)
        return reportNotAvailable(QStringLiteral("日志管理"));
    m_openers.logManager(this, tipTime);
}

void MainWindow::openSetup() {
    if (!m_openers.settings)
        return reportNotAvailable(QStringLiteral("软件设置"));
    QPointer<MainWindow> self(this);
    m_openers.settings(
        this, tipTime,
        [self](const QString &newHotkey) {
            return self ? self->changeHotkey(newHotkey) : QStringLiteral("主窗口已关闭");
        },
        [self](int newTipTime, const QString &newHotkey, bool autoRun) {
            if (self)
                self->callSetup(newTipTime, newHotkey, autoRun);
        });
}

void MainWindow::openWelcom() {
    if (!m_openers.welcome)
        return reportNotAvailable(QStringLiteral("欢迎屏"));
    m_openers.welcome(this);
}

void MainWindow::openTypeIcon() {
    if (!m_openers.kindOverview)
        return reportNotAvailable(QStringLiteral("任务类型说明"));
    m_openers.kindOverview(this, tipTime);
}

void MainWindow::openAbout() {
    if (!m_openers.about)
        return reportNotAvailable(QStringLiteral("关于"));
    m_openers.about(this);
}

void MainWindow::callSetup(int newTipTime, const QString &newHotkey, bool autoRun) {
    // The item tip keeps the time it was made with.
    tipTime = clampTipTime(newTipTime);
    for (BoundToolTip *tip : std::as_const(m_tips))
        tip->setSeconds(tipTime);
    if (newHotkey != hotkey)
        registerHotkey(newHotkey);
    if (!isAutoRun && autoRun &&
        questionbox::askYesNo(this, QStringLiteral("自动运行任务"),
                              QStringLiteral("是否立即启动所有未过期的任务？")))
        startRunTask();
    isAutoRun = autoRun;
}

QString MainWindow::changeHotkey(const QString &newHotkey) {
    if (newHotkey == hotkey)
        return QString();
    if (m_hiding->registerHotkey(newHotkey, false)) {
        hotkey = newHotkey;
        return QString();
    }
    const QString why = statusmarkers::strip(m_hiding->failureText());
    // The hook lets the old key go before it tries the new one.
    m_hiding->registerHotkey(hotkey, false);
    return why;
}
