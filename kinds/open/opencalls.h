#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct OpenFileRelationApp {
    static constexpr const char *actionName = "openFileRelationApp";
    QString path;
    void describe(CallDescriber &d) const { d << path; }
    bool operator==(const OpenFileRelationApp &) const = default;
};
struct RunShell {
    static constexpr const char *actionName = "runShell";
    qint64 interval = 0; // seconds
    QString commandLine;
    // A program to start on its own (the timed program kind): commandLine holds it in double
    // quotes, and a side that takes argument lists starts this path as one program without
    // reading it as a line.
    QString programPath;
    void describe(CallDescriber &d) const { d << interval << commandLine << programPath; }
    bool operator==(const RunShell &) const = default;
};
struct SetClipboardTextfile {
    static constexpr const char *actionName = "setClipboard_textfile";
    QString path;
    void describe(CallDescriber &d) const { d << path; }
    bool operator==(const SetClipboardTextfile &) const = default;
};
struct SetClipboardImage {
    static constexpr const char *actionName = "setClipboard_image";
    QString path;
    void describe(CallDescriber &d) const { d << path; }
    bool operator==(const SetClipboardImage &) const = default;
};
struct PrintDocument {
    static constexpr const char *actionName = "printDocument";
    QString path;
    void describe(CallDescriber &d) const { d << path; }
    bool operator==(const PrintDocument &) const = default;
};

} // namespace action

void decodeOpenFile(Reader &r, Calls &calls);
void decodeTimedProgram(Reader &r, Calls &calls);
void decodeTimedFile(Reader &r, Calls &calls);
void decodeClipboardTextFile(Reader &r, Calls &calls);
void decodeClipboardImage(Reader &r, Calls &calls);
void decodePrint(Reader &r, Calls &calls);
