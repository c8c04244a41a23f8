#include "kinds/open/opencalls.h"

#include "kinds/family/reader.h"

using namespace action;

void decodeOpenFile(Reader &r, Calls &calls) {
    calls.push_back(OpenFileRelationApp{r.command()});
}

void decodeTimedProgram(Reader &r, Calls &calls) {
    // A path with blanks must name one program.
    const QString quoted = QLatin1Char('"') + r.command() + QLatin1Char('"');
    calls.push_back(
        RunShell{r.number<qint64>(r.p1(), QStringLiteral("运行时长（秒）")), quoted, r.command()});
}

void decodeTimedFile(Reader &r, Calls &calls) {
    calls.push_back(RunShell{r.number<qint64>(r.p1(), QStringLiteral("运行时长（秒）")),
                             r.command(), QString()});
}

void decodeClipboardTextFile(Reader &r, Calls &calls) {
    calls.push_back(SetClipboardTextfile{r.command()});
}

void decodeClipboardImage(Reader &r, Calls &calls) {
    calls.push_back(SetClipboardImage{r.command()});
}

void decodePrint(Reader &r, Calls &calls) {
    calls.push_back(PrintDocument{r.command()});
}
