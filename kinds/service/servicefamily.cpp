#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/service/servicecalls.h"

void addServiceFamily(FamilyRegistry &f) {
    f.add({{kinds::Service},
           decodeService,
           OutcomeRule::joined(QStringLiteral(";"))
               .withPrefix(QStringLiteral("【服务设置】"))
               .withoutErrorLog()});
}
