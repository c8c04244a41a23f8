#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/screenshot/screenshotactions.h"
#include "kinds/screenshot/screenshotcalls.h"

void addScreenshotFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::Screenshot}, decodeScreenshot});
    f.action<ScreenshotImage>([](const Services &s, const ScreenshotImage &c) {
        return screenshotImage(s, c.mode, c.path, c.x, c.y, c.width, c.height);
    });
}
