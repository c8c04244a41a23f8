#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Services;

// One mail as the kind and its editor send it.
struct MailRequest {
    QString host;
    int port = 0;
    QString account;
    // Clear; never logged, shown or stored as it is.
    QString code;
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments;
    QStringList cc;
    QStringList bcc;
};

// Checks the request, reads the attachments and sends the mail; empty on success, otherwise why
// nothing was sent.
QString sendEmail(const Services &services, const MailRequest &mail);
// The MIME type an attachment goes out with: detected from its name and content, a text with
// the charset its bytes are in (so readers decode it), an unknown type as
// application/octet-stream.
QString attachmentContentType(const QString &fileName, const QByteArray &bytes);
// Connects, secures and logs in; empty on success.
QString checkSmtpServer(const Services &services, const QString &host, int port,
                        const QString &account, const QString &code);

// One remembered account; the code is clear in memory and protected in the setting.
struct MailAccountEntry {
    QString account;
    QString host;
    QString port;
    QString code;
    bool operator==(const MailAccountEntry &) const = default;
};

// The account memory (setting MailAccount). Entries whose code cannot be unprotected keep an
// empty code, with the reason in errors.
QList<MailAccountEntry> loadMailAccounts(const Services &services, QStringList *errors = nullptr);
// Writes every code protected, so clear codes of earlier versions are sealed here. Empty on
// success.
QString saveMailAccounts(const Services &services, const QList<MailAccountEntry> &accounts);
// Adds the account or replaces its host, port and code.
void rememberMailAccount(QList<MailAccountEntry> &accounts, const MailAccountEntry &entry);
// The clear code from its stored form (a clear code of an earlier version comes back as it is);
// empty with the reason in error when it cannot be read.
QString readMailCode(const Services &services, const QString &stored, QString *error);
// The stored form of a code; empty with the reason in error when it cannot be protected.
QString protectMailCode(const Services &services, const QString &clear, QString *error);
