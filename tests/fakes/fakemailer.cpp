#include "fakes/fakemailer.h"

QString FakeMailer::check(const SmtpAccount &account) {
    m_checks.append(account);
    return m_failure;
}

QString FakeMailer::send(const SmtpAccount &account, const MailMessage &message) {
    m_sent.append({account, message});
    return m_failure;
}
