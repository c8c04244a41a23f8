#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct AudioVolume {
    static constexpr const char *actionName = "audioVolume";
    int left = 0; // whole percentages
    int right = 0;
    void describe(CallDescriber &d) const { d << left << right; }
    bool operator==(const AudioVolume &) const = default;
};
struct PlayBeep {
    static constexpr const char *actionName = "playBeep";
    int frequency = 0;
    int duration = 0; // milliseconds
    // A beep task's run fails with its tone; the beep before a task is not waited for.
    bool waits = true;
    void describe(CallDescriber &d) const { d << frequency << duration; }
    bool operator==(const PlayBeep &) const = default;
};
struct OpenWebFromUrl {
    static constexpr const char *actionName = "openWebFromUrl";
    QString link;
    void describe(CallDescriber &d) const { d << link; }
    bool operator==(const OpenWebFromUrl &) const = default;
};
struct SetClipboardText {
    static constexpr const char *actionName = "setClipboardText";
    QString text;
    void describe(CallDescriber &d) const { d << text; }
    bool operator==(const SetClipboardText &) const = default;
};
struct ExecuteCommands {
    static constexpr const char *actionName = "executeCommands";
    QString lines;
    // The task whose lines these are, for the error rows of lines that fail once they end;
    // given by the run, not stored.
    qint64 taskId = 0;
    QString taskName = QString();
    void describe(CallDescriber &d) const { d << lines; }
    bool operator==(const ExecuteCommands &) const = default;
};
struct MonitorBrightness {
    static constexpr const char *actionName = "monitorBrightness";
    int level = 0;
    void describe(CallDescriber &d) const { d << level; }
    bool operator==(const MonitorBrightness &) const = default;
};

} // namespace action

// One decoder per kind: its single value as typed.
void decodeVolume(Reader &r, Calls &calls);
void decodeBeep(Reader &r, Calls &calls);
void decodeLink(Reader &r, Calls &calls);
void decodeClipboardText(Reader &r, Calls &calls);
void decodeBatchCommands(Reader &r, Calls &calls);
void decodeBrightness(Reader &r, Calls &calls);
