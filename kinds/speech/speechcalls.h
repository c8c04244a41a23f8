#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

// Text mode when text is not empty, else file mode.
struct SpeakText {
    static constexpr const char *actionName = "speakText";
    QString text;
    QString file;
    int speed = 0;
    int volume = 0;
    void describe(CallDescriber &d) const { d << text << file << speed << volume; }
    bool operator==(const SpeakText &) const = default;
};

} // namespace action

void decodeSpeech(Reader &r, Calls &calls);
// A file to read aloud must exist before anything is spoken.
QString speechFileMissing(const Calls &calls);
