#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/recyclebin/recyclebinactions.h"
#include "kinds/recyclebin/recyclebincalls.h"

void addRecycleBinFamily(FamilyRegistry &f) {
    // Every drive's failure is reported, not only the last drive's.
    f.add({{kinds::EmptyRecycleBin}, decodeRecycleBin, OutcomeRule::joined(QStringLiteral("\n"))});
    f.action<action::Emptybin>(
        [](const Services &s, const action::Emptybin &c) { return emptybin(s, c.drive); });
}
