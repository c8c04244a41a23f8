#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/network/networkcalls.h"

void addNetworkFamily(FamilyRegistry &f) {
    f.add({{kinds::NetworkOff, kinds::NetworkOn},
           decodeNetwork,
           OutcomeRule::joined(QStringLiteral("\n"))});
}
