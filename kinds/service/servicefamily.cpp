#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/service/serviceactions.h"
#include "kinds/service/servicecalls.h"

void addServiceFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::Service},
           decodeService,
           OutcomeRule::joined(QStringLiteral(";")).withPrefix(QStringLiteral("【服务设置】"))});
    f.action<SetServiceStatus>(
        [](const Services &s, const SetServiceStatus &c) { return setServiceStatus(s, c); });
    // A service editor closed just before may have left a detail query running.
    f.addShutdownWait(ServiceDetailFill::waitForWorkers);
}
