#pragma once

#include "kinds/family/actioncall.h"

struct RunOwner;

class Reader;
struct Services;

namespace action {

struct SendEmail {
    static constexpr const char *actionName = "send_email";
    QString server;
    int port = 0;
    QString user;
    // As stored (protected) until the run unprotects it just before the action.
    QString code;
    QStringList recipients;
    QString subject;
    QString message;
    QStringList attachments;
    QStringList copies;
    QStringList blindCopies;
    // The code and the mail text never go to the diagnostic output.
    void describe(CallDescriber &d) const {
        d << server << port << user << recipients << attachments << copies << blindCopies;
    }
    bool operator==(const SendEmail &) const = default;
};

} // namespace action

void decodeMail(Reader &r, Calls &calls);
// Replaces the stored code of the mail call by the clear one; an error text when it cannot.
QString unprotectMailCode(const Services &services, const RunOwner &owner, ActionCall &call);
