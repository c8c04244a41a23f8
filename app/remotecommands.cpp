#include "app/remotecommands.h"

#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/statusmarkers.h"
#include "core/taskstore.h"
#include "engine/scheduler.h"

namespace {

CommandAnswer failed(const QString &why) {
    return {INT_EXIT_FAILED, QString(), why};
}

CommandAnswer done(const QString &report) {
    return {0, statusmarkers::strip(report) + QLatin1Char('\n'), QString()};
}

} // namespace

RemoteCommands::RemoteCommands(Scheduler &scheduler, const Clock &clock, MainWindow *window)
    : m_scheduler(scheduler), m_clock(clock), m_window(window) {}

CommandAnswer RemoteCommands::perform(const CommandRequest &request) {
    switch (request.kind) {
    case CommandRequest::Kind::Import:
        return import(request.file);
    case CommandRequest::Kind::Run:
    case CommandRequest::Kind::Start:
        return run(request.task, request.kind == CommandRequest::Kind::Run);
    case CommandRequest::Kind::Stop:
        return stop(request.task);
    default:
        return performOnDatabases(request, m_clock.wallNow());
    }
}

CommandAnswer RemoteCommands::run(qint64 taskId, bool now) {
    QString error;
    const std::optional<TaskRow> task = readTask(taskId, &error);
    if (!task)
        return failed(error.isEmpty() ? QStringLiteral("任务%1不存在").arg(taskId)
                                      : QStringLiteral("无法读取任务数据库：%1").arg(error));
    const StartReport started = m_scheduler.startRunTask(taskId, now);
    if (started.unreadable || started.nothingSelected)
        return failed(QStringLiteral("无法启动任务%1：任务列表读取失败").arg(taskId));
    if (m_window)
        m_window->reportStarted(started, now);
    if (now)
        return done(QStringLiteral("已成功运行“%1”任务！").arg(started.name));
    return done(
        QStringLiteral("已成功启动%1个计划任务，待任务时间到达后将自动执行！").arg(started.count));
}

CommandAnswer RemoteCommands::stop(qint64 taskId) {
    if (!readTask(taskId))
        return failed(QStringLiteral("任务%1不存在").arg(taskId));
    const int cancelled = m_scheduler.searchRunningTask(taskId, true);
    if (m_window)
        m_window->reportCancelled(cancelled);
    return done(cancelledReport(cancelled));
}

CommandAnswer RemoteCommands::import(const QString &file) {
    const taskexchange::ImportResult imported =
        taskexchange::importTaskFile(file, kindValuesCheck());
    if (!imported.ok())
        return failed(QStringLiteral("导入失败，未导入任何任务：%1").arg(imported.error));
    if (m_window)
        m_window->showImported(imported);
    else
        armImportedTasks(m_scheduler, imported.mainIds, m_clock.wallNow());
    return done(importedReport(imported.count));
}

int armImportedTasks(Scheduler &scheduler, const QList<qint64> &mainIds, double now) {
    if (getDatabSetupInt(QStringLiteral("AutoRun"), 0) != 1)
        return 0;
    int armed = 0;
    for (const qint64 id : mainIds) {
        const std::optional<TaskRow> task = readTask(id);
        if (task && task->status == 1 && task->start_time > now)
            armed += scheduler.startRunTask(id, false, true).count;
    }
    return armed;
}
