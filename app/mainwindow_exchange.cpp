#include "app/mainwindow.h"

#include "app/remotecommands.h"
#include "app/taskcommands.h"
#include "core/clock.h"
#include "core/taskexchange.h"
#include "widgets/questionbox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>

namespace {

const QString STR_TASK_FILES = QStringLiteral("任务文件 (*.json)");

// The one task file a drag brings, or empty.
QString droppedFile(const QMimeData *data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return QString();
    const QString file = url.toLocalFile();
    return file.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ? file : QString();
}

} // namespace

QString chooseTaskFile(QWidget *owner, bool save) {
    if (!save)
        return QFileDialog::getOpenFileName(owner, QStringLiteral("导入任务"), QString(),
                                            STR_TASK_FILES);
    QString file = QFileDialog::getSaveFileName(owner, QStringLiteral("导出任务"),
                                                QStringLiteral("任务.json"), STR_TASK_FILES);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".json");
    return file;
}

void MainWindow::addExchangeEntries(QMenu *menu) {
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("导出任务…")), &QAction::triggered, this,
            [this] { exportTasks(); });
    connect(menu->addAction(QStringLiteral("导入任务…")), &QAction::triggered, this,
            [this] { importTasks(); });
}

void MainWindow::exportTasks() {
    qint64 mainTask = 0;
    if (const QTreeWidgetItem *row = focusedTaskRow()) {
        const qint64 top = getTopParent(rowId(row));
        const questionbox::Answer which = questionbox::askYesNoCancel(
            this, QStringLiteral("导出任务"),
            QStringLiteral("只导出“%1”所在的主任务及其子任务吗？\n选“否”导出全部任务。")
                .arg(rowLabel(row)));
        if (which == questionbox::Answer::Cancel)
            return;
        if (which == questionbox::Answer::Yes)
            mainTask = top;
    }
    const QString file = m_openers.taskFile ? m_openers.taskFile(this, true) : QString();
    if (file.isEmpty())
        return;
    const taskexchange::WriteResult written =
        taskexchange::exportTaskFile(file, mainTask, m_clock.wallNow());
    if (!written.ok()) {
        report(QStringLiteral("@1导出失败@1：%1").arg(written.error), true);
        return;
    }
    report(exportedReport(written.count, file));
}

void MainWindow::importTasks(const QString &given) {
    const QString file =
        given.isEmpty() && m_openers.taskFile ? m_openers.taskFile(this, false) : given;
    if (file.isEmpty())
        return;
    const taskexchange::ImportResult imported =
        taskexchange::importTaskFile(file, kindValuesCheck());
    if (!imported.ok()) {
        report(QStringLiteral("@1导入失败@1，未导入任何任务！"), true);
        questionbox::ask(this, questionbox::Icon::Warning, questionbox::Buttons::Ok,
                         QStringLiteral("导入失败"),
                         QStringLiteral("未导入任何任务：\n%1").arg(imported.error));
        return;
    }
    showImported(imported);
}

void MainWindow::showImported(const taskexchange::ImportResult &imported) {
    // Added as new tasks are, not rebuilt: a command waiting on a question may hold a row.
    for (const TaskRow &t : imported.rows)
        insertTaskInTree(t.id, t.parent, t.name, t.describe, t.type, t.start_time, t.period,
                         t.timec, t.status, t.after_time);
    updateButtons();
    if (!imported.mainIds.isEmpty())
        selectTask(imported.mainIds.first());
    if (armImportedTasks(m_scheduler, imported.mainIds, m_clock.wallNow()) > 0)
        refreshTimer();
    report(importedReport(imported.count));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event) {
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    if (questionbox::askYesNo(
            this, QStringLiteral("导入任务"),
            QStringLiteral("要导入任务文件“%1”中的任务吗？").arg(QDir::toNativeSeparators(file))))
        importTasks(file);
}
