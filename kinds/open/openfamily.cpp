#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/open/opencalls.h"

void addOpenFamily(FamilyRegistry &f) {
    f.add({{kinds::OpenFile}, decodeOpenFile});
    f.add({{kinds::TimedProgram}, decodeTimedProgram});
    f.add({{kinds::TimedFile}, decodeTimedFile});
    f.add({{kinds::ClipboardTextFile}, decodeClipboardTextFile});
    f.add({{kinds::ClipboardImage}, decodeClipboardImage});
    f.add({{kinds::Print}, decodePrint});
}
