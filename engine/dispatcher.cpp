#include "engine/dispatcher.h"

#include "core/diag.h"
#include "core/taskstore.h"
#include "engine/dispatchdecoder.h"
#include "platform/secrets.h"

#include <QFileInfo>

namespace {

ActionTable familyTable() {
    ActionTable table;
    registerFamilyActions(table);
    return table;
}

QString notYetText(int kind) {
    return QStringLiteral("【%1】此任务类型在当前版本中尚未实现").arg(kindLabel(kind));
}

// Kinds whose failures show only in the run log.
bool writesErrorLog(int kind) {
    return kind != 49 && kind != 50;
}

ActionResult combine(Outcome outcome, const QList<ActionResult> &results) {
    QStringList errors;
    for (const ActionResult &r : results)
        if (!r.error.isEmpty())
            errors.append(r.error);
    switch (outcome) {
    case Outcome::Single:
    case Outcome::Last:
        return results.isEmpty() ? ActionResult::success() : results.last();
    case Outcome::JoinLines:
        return {QString(), errors.join(QLatin1Char('\n'))};
    case Outcome::AlwaysSuccess:
        return ActionResult::success();
    case Outcome::ServiceJoin:
        if (errors.isEmpty())
            return ActionResult::success();
        return ActionResult::failure(QStringLiteral("【服务设置】") +
                                     errors.join(QLatin1Char(';')));
    case Outcome::MailPrefix:
        if (errors.isEmpty())
            return ActionResult::success();
        return ActionResult::failure(QStringLiteral("【发送邮件】") + errors.first());
    }
    return ActionResult::success();
}

} // namespace

Dispatcher::Dispatcher(const Services &services) : Dispatcher(services, familyTable()) {}

Dispatcher::Dispatcher(const Services &services, ActionTable table)
    : m_services(services), m_table(std::move(table)) {}

ActionResult Dispatcher::performCall(int kind, const ActionCall &call) const {
    if (const auto *mail = std::get_if<action::SendEmail>(&call)) {
        if (!m_services.secrets)
            return ActionResult::failure(QStringLiteral("无法读取授权码：本平台尚未提供密钥保护"));
        const SecretResult code = m_services.secrets->unprotect(mail->code);
        if (!code.ok)
            return ActionResult::failure(QStringLiteral("无法读取授权码：") + code.error);
        action::SendEmail clear = *mail;
        clear.code = code.text;
        return m_table.perform(m_services, clear).value_or(ActionResult::failure(notYetText(kind)));
    }
    return m_table.perform(m_services, call).value_or(ActionResult::failure(notYetText(kind)));
}

ActionResult Dispatcher::perform(const DecodedRun &run) const {
    if (run.calls.empty())
        return ActionResult::success();
    const ActionCall &first = run.calls.front();
    if (const auto *speech = std::get_if<action::SpeakText>(&first)) {
        if (speech->text.isEmpty() && !QFileInfo(speech->file).isFile())
            return ActionResult::failure(QStringLiteral("【播放语音】文件不存在：") + speech->file);
    }
    if (!m_table.has(first)) {
        diag::write(QStringLiteral("kind %1 has no action yet: %2")
                        .arg(QString::number(run.kind), actionName(first)));
        return ActionResult::failure(notYetText(run.kind));
    }
    QList<ActionResult> results;
    for (const ActionCall &call : run.calls)
        results.append(performCall(run.kind, call));
    return combine(run.outcome, results);
}

ActionResult Dispatcher::executeCommand(int kind, const QStringList &kindValues,
                                        const QString &name, qint64 taskId) {
    const DecodeResult decoded = decodeKindValues(kind, kindValues);
    const ActionResult result =
        decoded.ok() ? perform(decoded.run) : ActionResult::failure(decoded.error);
    if (!decoded.ok())
        diag::write(
            QStringLiteral("task %1 not run: %2").arg(QString::number(taskId), decoded.error));
    if (writesErrorLog(kind) && !result.error.isEmpty())
        addErrorLogs(taskId, name, kind, result.error);
    return result;
}

void Dispatcher::playBeep(int frequency, int durationMs) {
    const ActionCall beep = action::PlayBeep{frequency, durationMs};
    const auto result = m_table.perform(m_services, beep);
    if (!result)
        diag::write(QStringLiteral("beep %1 Hz %2 ms not sounded: no beep action yet")
                        .arg(frequency)
                        .arg(durationMs));
    else if (!result->error.isEmpty())
        diag::write(QStringLiteral("beep not sounded: ") + result->error);
}
