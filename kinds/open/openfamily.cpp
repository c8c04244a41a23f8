#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/open/openactions.h"
#include "kinds/open/opencalls.h"

void addOpenFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::OpenFile}, decodeOpenFile});
    f.add({{kinds::TimedProgram}, decodeTimedProgram});
    f.add({{kinds::TimedFile}, decodeTimedFile});
    f.add({{kinds::ClipboardTextFile}, decodeClipboardTextFile});
    f.add({{kinds::ClipboardImage}, decodeClipboardImage});
    f.add({{kinds::Print}, decodePrint});
    f.action<OpenFileRelationApp>([](const Services &s, const OpenFileRelationApp &c) {
        return openFileRelationApp(s, c.path);
    });
    f.action<RunShell>([](const Services &s, const RunShell &c) {
        return runShell(s, c.interval, c.commandLine, c.programPath);
    });
    f.action<SetClipboardTextfile>([](const Services &s, const SetClipboardTextfile &c) {
        return setClipboardTextfile(s, c.path);
    });
    f.action<SetClipboardImage>(
        [](const Services &s, const SetClipboardImage &c) { return setClipboardImage(s, c.path); });
    f.action<PrintDocument>(
        [](const Services &s, const PrintDocument &c) { return printDocument(s, c.path); });
}
