#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/screenshot/screenshotcalls.h"

void addScreenshotFamily(FamilyRegistry &f) {
    f.add({{kinds::Screenshot}, decodeScreenshot});
}
