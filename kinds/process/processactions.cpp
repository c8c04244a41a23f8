#include "kinds/process/processactions.h"

#include "kinds/process/processcalls.h"
#include "platform/processes.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QSet>

namespace {

ActionResult failure(const QString &text) {
    return ActionResult::failure(STR_KILL_LABEL + text);
}

} // namespace

QList<ProcessRecord> getTaskInfos(const Services &services, bool notSystem, bool notReplace) {
    const QList<ProcessRecord> all = services.processes->list();
    const QStringList systemNames = notSystem ? services.processes->systemNames() : QStringList();
    const QSet<QString> hidden(systemNames.begin(), systemNames.end());
    QSet<QString> taken;
    QList<ProcessRecord> out;
    out.reserve(all.size());
    for (const ProcessRecord &record : all) {
        if (record.imageName.isEmpty() || hidden.contains(record.imageName))
            continue;
        if (notReplace) {
            if (taken.contains(record.imageName))
                continue;
            taken.insert(record.imageName);
        }
        out.append(record);
    }
    return out;
}

QString getProcessPath(const Services &services, const QString &pid) {
    if (pid.isEmpty())
        return QString();
    return services.processes->executablePath(pid);
}

ProcessRecord findProcess(const Services &services, const QString &pid) {
    if (pid.isEmpty())
        return {};
    return services.processes->find(pid).value_or(ProcessRecord{});
}

ActionResult killProcess(const Services &services, const action::KillProcess &call) {
    Processes &processes = *services.processes;
    if (!call.name.isEmpty() || (call.pid.isEmpty() && call.storedName.isEmpty())) {
        // A name this short would have become an empty id and ended nothing, unnoticed.
        if (call.name.size() <= 3)
            return failure(
                QStringLiteral("进程名称“%1”不足 4 个字符，未结束任何进程").arg(call.name));
        return ActionResult::errorOrSuccess(processes.endByName(call.name, call.withChildren));
    }
    if (call.pid.isEmpty())
        return failure(QStringLiteral("进程“%1”没有 PID，未结束任何进程").arg(call.storedName));
    if (call.pid == QString::number(QCoreApplication::applicationPid()) ||
        call.pid.toLongLong() <= 1)
        return failure(QStringLiteral("PID %1 是本程序或系统进程，不能结束").arg(call.pid));
    const std::optional<ProcessRecord> now = processes.find(call.pid);
    if (!now)
        return failure(QStringLiteral("PID %1 的进程“%2”已不存在，未结束任何进程")
                           .arg(call.pid, call.storedName));
    if (call.storedName.isEmpty() || now->imageName != call.storedName)
        return failure(QStringLiteral("PID %1 现在属于“%2”而不是“%3”，未结束该进程")
                           .arg(call.pid, now->imageName, call.storedName));
    if (!call.startTime.isEmpty() && !now->startTime.isEmpty() && now->startTime != call.startTime)
        return failure(QStringLiteral("PID %1 现在属于另一个后来启动的“%2”进程，未结束该进程")
                           .arg(call.pid, now->imageName));
    return ActionResult::errorOrSuccess(processes.endByPid(call.pid, call.withChildren));
}
