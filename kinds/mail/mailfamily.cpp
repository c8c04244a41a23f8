#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/mail/mailcalls.h"

void addMailFamily(FamilyRegistry &f) {
    const OutcomeRule rule = OutcomeRule::joined(QString())
                                 .withPrefix(QStringLiteral("【发送邮件】"))
                                 .keepingFirstErrorOnly()
                                 .withoutErrorLog();
    f.add(FamilyRow({kinds::Mail}, decodeMail, rule).withPreparation(unprotectMailCode));
}
