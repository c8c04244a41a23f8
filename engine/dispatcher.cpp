#include "engine/dispatcher.h"

#include "core/diag.h"
#include "core/taskstore.h"

namespace {

QString notYetText(int kind) {
    return QStringLiteral("【%1】此任务类型在当前版本中尚未实现").arg(kindLabel(kind));
}

} // namespace

Dispatcher::Dispatcher(const Services &services) : Dispatcher(services, families().actions()) {}

Dispatcher::Dispatcher(const Services &services, ActionTable table)
    : m_services(services), m_table(std::move(table)) {}

ActionResult Dispatcher::performCall(const DecodedRun &run, const ActionCall &call) const {
    ActionCall prepared = call;
    if (run.family && run.family->prepare) {
        const QString error = run.family->prepare(m_services, run.owner, prepared);
        if (!error.isEmpty())
            return ActionResult::failure(error);
    }
    return m_table.perform(m_services, prepared)
        .value_or(ActionResult::failure(notYetText(run.kind)));
}

ActionResult Dispatcher::perform(const DecodedRun &run) const {
    if (run.calls.empty())
        return ActionResult::success();
    if (run.family && run.family->check) {
        const QString error = run.family->check(run.calls);
        if (!error.isEmpty())
            return ActionResult::failure(error);
    }
    const ActionCall &first = run.calls.front();
    if (!m_table.has(first)) {
        diag::write(QStringLiteral("kind %1 has no action yet: %2")
                        .arg(QString::number(run.kind), first.name()));
        return ActionResult::failure(notYetText(run.kind));
    }
    QList<ActionResult> results;
    for (const ActionCall &call : run.calls)
        results.append(performCall(run, call));
    return combineResults(run.rule(), results);
}

ActionResult Dispatcher::executeCommand(int kind, const QStringList &kindValues,
                                        const QString &name, qint64 taskId) {
    DecodeResult decoded = decodeKindValues(kind, kindValues);
    decoded.run.owner = {taskId, name};
    const ActionResult result =
        decoded.ok() ? perform(decoded.run) : ActionResult::failure(decoded.error);
    if (!decoded.ok())
        diag::write(
            QStringLiteral("task %1 not run: %2").arg(QString::number(taskId), decoded.error));
    if (decoded.run.rule().writesErrorLog && !result.error.isEmpty())
        addErrorLogs(taskId, name, kind, result.error);
    return result;
}

bool Dispatcher::waitsForAnswer(int kind) const {
    const FamilyRow *row = families().rowOf(kind);
    return row && row->waitsForAnswer;
}

void Dispatcher::playBeep(int frequency, int durationMs) {
    const auto result = m_table.perform(m_services, families().beepCall(frequency, durationMs));
    if (!result)
        diag::write(QStringLiteral("beep %1 Hz %2 ms not sounded: no beep action yet")
                        .arg(frequency)
                        .arg(durationMs));
    else if (!result->error.isEmpty())
        diag::write(QStringLiteral("beep not sounded: ") + result->error);
}
