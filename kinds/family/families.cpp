#include "kinds/family/familyregistry.h"

// A family's registration adds its rows and actions; each is defined in its own folder, in
// kinds/<family>/<family>family.cpp.
using FamilyRegistration = void(FamilyRegistry &);
FamilyRegistration addNetworkFamily, addPowerFamily, addValuesFamily, addKeysFamily, addOpenFamily,
    addProcessFamily, addFilesFamily, addMessageFamily, addMouseFamily, addProcWindowFamily,
    addRecycleBinFamily, addSpeechFamily, addScreenshotFamily, addServiceFamily, addMailFamily;

namespace {

FamilyRegistry everyFamily() {
    FamilyRegistry registry;
    addNetworkFamily(registry);
    addPowerFamily(registry);
    addValuesFamily(registry);
    addKeysFamily(registry);
    addOpenFamily(registry);
    addProcessFamily(registry);
    addFilesFamily(registry);
    addMessageFamily(registry);
    addMouseFamily(registry);
    addProcWindowFamily(registry);
    addRecycleBinFamily(registry);
    addSpeechFamily(registry);
    addScreenshotFamily(registry);
    addServiceFamily(registry);
    addMailFamily(registry);
    return registry;
}

} // namespace

const FamilyRegistry &families() {
    static const FamilyRegistry registry = everyFamily();
    return registry;
}
