#include "kinds/family/familyregistry.h"

// One line per family. Each adds its rows and actions through add<Name>Family(), defined in
// kinds/<family>/<family>family.cpp.
#define VELLORIN_FAMILY(Name)                                                                      \
    void add##Name##Family(FamilyRegistry &);                                                      \
    add##Name##Family(registry)

static FamilyRegistry everyFamily() {
    FamilyRegistry registry;
    VELLORIN_FAMILY(Network);
    VELLORIN_FAMILY(Power);
    VELLORIN_FAMILY(Values);
    VELLORIN_FAMILY(Keys);
    VELLORIN_FAMILY(Open);
    VELLORIN_FAMILY(Process);
    VELLORIN_FAMILY(Files);
    VELLORIN_FAMILY(Message);
    VELLORIN_FAMILY(Mouse);
    VELLORIN_FAMILY(ProcWindow);
    VELLORIN_FAMILY(RecycleBin);
    VELLORIN_FAMILY(Speech);
    VELLORIN_FAMILY(Screenshot);
    VELLORIN_FAMILY(Service);
    VELLORIN_FAMILY(Mail);
    return registry;
}

const FamilyRegistry &families() {
    static const FamilyRegistry registry = everyFamily();
    return registry;
}
