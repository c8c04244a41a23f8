#pragma once

#include "platform/mailer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The header lines of a mail, built so that no value can add a header of its own.
namespace mailmime {

// The text as one header value: plain when it is printable ASCII, otherwise UTF-8 encoded
// words short enough for a folded line.
QByteArray encodeHeaderText(const QString &text);
// The Content-Disposition line of an attachment with its file name parameter (RFC 2231 for
// names that are not plain ASCII).
QByteArray attachmentDisposition(const QString &name);
// An address for the envelope and the headers: the domain in its ASCII (punycode) form.
QByteArray asciiAddress(const QString &address);
// The top-level header lines (From, To, Cc, Subject, Date); Bcc is never among them. Empty with
// the failure in error when a value holds CR or LF.
QList<QByteArray> headerLines(const MailMessage &message, QString *error);
// True when the value has a line break that could end its header.
bool hasLineBreak(const QString &value);

} // namespace mailmime
