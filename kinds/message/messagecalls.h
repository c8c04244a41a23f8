#pragma once

#include "kinds/family/actioncall.h"

class Reader;

namespace action {

struct ShowMessage {
    static constexpr const char *actionName = "showMessage";
    QString title;
    QString message;
    QString picture;
    int buttons = 0; // the message sort
    int timeout = 0;
    QString question;
    QString answer;
    int tries = 0;
    int width = 0;
    int height = 0;
    void describe(CallDescriber &d) const {
        d << title << message << picture << buttons << timeout << question << answer << tries
          << width << height;
    }
    bool operator==(const ShowMessage &) const = default;
};

} // namespace action

// The title and the picture path of a stored box. A "|" left inside a title by older records
// must not break it: the title ends at the first separator, the picture follows the last.
struct TitlePicture {
    QString title;
    QString picture;
};
TitlePicture splitTitlePicture(const QString &parameter1);

void decodeMessage(Reader &r, Calls &calls);
