#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/network/networkactions.h"
#include "kinds/network/networkcalls.h"

void addNetworkFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::NetworkOff, kinds::NetworkOn},
           decodeNetwork,
           OutcomeRule::joined(QStringLiteral("\n"))});
    f.action<SetNetworkStatus>([](const Services &s, const SetNetworkStatus &c) {
        return setNetworkStatus(s, c.state, c.name);
    });
}
