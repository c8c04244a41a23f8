#pragma once

#include "platform/mailer.h"

#include <QList>

// Records every check and mail; answers with the scripted failure (empty: success).
class FakeMailer : public Mailer {
public:
    void fail(const QString &error) { m_failure = error; }
    const QList<SmtpAccount> &checks() const { return m_checks; }
    const QList<std::pair<SmtpAccount, MailMessage>> &sent() const { return m_sent; }

    QString check(const SmtpAccount &account) override;
    QString send(const SmtpAccount &account, const MailMessage &message) override;

private:
    QString m_failure;
    QList<SmtpAccount> m_checks;
    QList<std::pair<SmtpAccount, MailMessage>> m_sent;
};
