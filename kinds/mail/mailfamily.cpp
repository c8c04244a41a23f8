#include "core/actionresult.h"
#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/mail/mailactions.h"
#include "kinds/mail/mailcalls.h"

void addMailFamily(FamilyRegistry &f) {
    const OutcomeRule rule = OutcomeRule::joined(QString())
                                 .withPrefix(QStringLiteral("【发送邮件】"))
                                 .keepingFirstErrorOnly();
    f.add(FamilyRow({kinds::Mail}, decodeMail, rule).withPreparation(unprotectMailCode));
    f.action<action::SendEmail>([](const Services &s, const action::SendEmail &c) {
        const MailRequest mail{c.server,  c.port,    c.user,        c.code,   c.recipients,
                               c.subject, c.message, c.attachments, c.copies, c.blindCopies};
        return ActionResult::errorOrSuccess(sendEmail(s, mail));
    });
}
