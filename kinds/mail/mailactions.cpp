#include "kinds/mail/mailactions.h"

#include "core/clock.h"
#include "core/database.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "kinds/mail/mailrules.h"
#include "platform/mailer.h"
#include "platform/secrets.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QString badField(const QString &label, const QStringList &list) {
    const QStringList bad = mailrules::badAddresses(list);
    if (bad.isEmpty())
        return QString();
    return label + QStringLiteral("格式不正确：") + bad.join(QLatin1Char(','));
}

QString checkAccount(const QString &host, int port, const QString &account) {
    if (!mailrules::isHost(host))
        return QStringLiteral("SMTP服务器格式不正确");
    if (port <= 0 || port > 65535)
        return QStringLiteral("请正确填写SMTP端口");
    if (!mailrules::isAddress(account))
        return QStringLiteral("发件账号格式不正确");
    return QString();
}

} // namespace

QString attachmentContentType(const QString &fileName, const QByteArray &bytes) {
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes);
    if (!type.isValid() || type.isDefault())
        return QStringLiteral("application/octet-stream");
    if (!type.inherits(QStringLiteral("text/plain")) && type.name() != QLatin1String("text/plain"))
        return type.name();
    QString charset = detectBytesCode(bytes);
    if (bytes.isEmpty() || charset.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0)
        charset = QStringLiteral("us-ascii");
    return type.name() + QStringLiteral("; charset=") + charset;
}

QString sendEmail(const Services &services, const MailRequest &mail) {
    QString failed = checkAccount(mail.host, mail.port, mail.account);
    if (!failed.isEmpty())
        return failed;
    if (mail.to.isEmpty())
        return QStringLiteral("没有收件人，邮件未发送");
    for (const auto &[label, list] : {std::pair{QStringLiteral("收件人"), &mail.to},
                                      std::pair{QStringLiteral("抄送"), &mail.cc},
                                      std::pair{QStringLiteral("密送"), &mail.bcc}}) {
        failed = badField(label, *list);
        if (!failed.isEmpty())
            return failed;
    }
    if (mail.subject.contains(QLatin1Char('\r')) || mail.subject.contains(QLatin1Char('\n')))
        return QStringLiteral("邮件主题不能包含换行符");

    MailMessage message;
    message.from = mail.account;
    message.to = mail.to;
    message.cc = mail.cc;
    message.bcc = mail.bcc;
    message.subject = mail.subject;
    message.body = mail.body;
    if (services.clock)
        message.date =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(services.clock->wallNow() * 1000.0));
    // A mail without the files it promises is not sent at all.
    int missing = 0;
    for (const QString &stored : mail.attachments) {
        const QString path = QDir::fromNativeSeparators(stored);
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            ++missing;
            continue;
        }
        MailAttachment a;
        a.name = QFileInfo(path).fileName();
        a.bytes = file.readAll();
        a.contentType = attachmentContentType(a.name, a.bytes);
        message.attachments.append(a);
    }
    if (missing > 0)
        return QStringLiteral("有%1个附件路径出错！").arg(missing);
    return services.mailer->send({mail.host, mail.port, mail.account, mail.code}, message);
}

QString checkSmtpServer(const Services &services, const QString &host, int port,
                        const QString &account, const QString &code) {
    const QString failed = checkAccount(host, port, account);
    if (!failed.isEmpty())
        return failed;
    return services.mailer->check({host, port, account, code});
}

QString readMailCode(const Services &services, const QString &stored, QString *error) {
    const SecretResult r = services.secrets->unprotect(stored);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return QString();
    }
    return r.text;
}

QString protectMailCode(const Services &services, const QString &clear, QString *error) {
    const SecretResult r = services.secrets->protect(clear);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return QString();
    }
    return r.text;
}

QList<MailAccountEntry> loadMailAccounts(const Services &services, QStringList *errors) {
    QList<MailAccountEntry> out;
    const QString stored = getDatabSetup(setup::MailAccount, setup::DEFAULT_MAIL_ACCOUNT);
    for (const QString &row : stored.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList f = row.split(QLatin1Char(';'));
        if (f.size() != 4)
            continue;
        QString error;
        out.append({f.at(0), f.at(1), f.at(2), readMailCode(services, f.at(3), &error)});
        if (!error.isEmpty() && errors)
            errors->append(error);
    }
    return out;
}

QString saveMailAccounts(const Services &services, const QList<MailAccountEntry> &accounts) {
    QStringList rows;
    for (const MailAccountEntry &e : accounts) {
        QString error;
        const QString code = protectMailCode(services, e.code, &error);
        if (!error.isEmpty())
            return error;
        rows.append(QStringList{e.account, e.host, e.port, code}.join(QLatin1Char(';')));
    }
    if (!updateDbSetup(setup::MailAccount, rows.join(QLatin1Char('|'))))
        return QStringLiteral("账号信息保存失败");
    return QString();
}

void rememberMailAccount(QList<MailAccountEntry> &accounts, const MailAccountEntry &entry) {
    for (MailAccountEntry &e : accounts)
        if (e.account == entry.account) {
            e = entry;
            return;
        }
    accounts.append(entry);
}
