#include "kinds/mail/mailcalls.h"

#include "core/taskrecord.h"
#include "kinds/family/reader.h"
#include "platform/secrets.h"
#include "platform/services.h"

namespace {

QStringList addresses(const QString &field) {
    QStringList out;
    for (const QString &a : field.split(QLatin1Char(';')))
        if (!a.isEmpty())
            out.append(a);
    return out;
}

} // namespace

void decodeMail(Reader &r, Calls &calls) {
    action::SendEmail m;
    const QStringList server = r.parts(r.command(), 2, QStringLiteral("服务器设置（服务器|端口）"));
    m.server = server.value(0);
    if (!r.failed())
        m.port = r.number(server.value(1), QStringLiteral("服务器端口"));
    // Its text is not repeated in the failure: it may hold a clear code of an earlier version.
    QStringList account = splitMulti(r.p1());
    if (!r.failed() && account.size() != 2) {
        r.fail(QStringLiteral("账号设置（账号|授权码）应为以“|”分隔的 2 项，实为 %1 项")
                   .arg(account.size()));
        account = QStringList(2);
    }
    m.user = account.value(0);
    m.code = account.value(1);
    const QStringList to = r.parts(r.p2(), 3, QStringLiteral("收件人设置（收件人|抄送|密送）"));
    m.recipients = addresses(to.value(0));
    m.copies = addresses(to.value(1));
    m.blindCopies = addresses(to.value(2));
    const QStringList text = r.parts(r.p3(), 2, QStringLiteral("邮件内容（主题|正文）"));
    m.subject = text.value(0);
    m.message = text.value(1);
    if (!r.object().isEmpty())
        m.attachments = splitMulti(r.object());
    calls.push_back(m);
}

QString unprotectMailCode(const Services &services, const RunOwner &, ActionCall &call) {
    const auto *mail = call.getIf<action::SendEmail>();
    if (!mail)
        return QString();
    // The editor takes no empty code; an imported task comes without one.
    if (mail->code.isEmpty())
        return QStringLiteral("没有授权码（导入的任务不带授权码），请修改任务，重新填写授权码");
    const SecretResult code = services.secrets->unprotect(mail->code);
    if (!code.ok)
        return QStringLiteral("无法读取授权码：") + code.error;
    action::SendEmail clear = *mail;
    clear.code = code.text;
    call = clear;
    return QString();
}
