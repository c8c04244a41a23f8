#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The SMTP server and the account that logs in on it.
struct SmtpAccount {
    QString host;
    int port = 0;
    QString user;
    // The clear authorisation code; held only as long as the call lasts.
    QString code;
};

struct MailAttachment {
    // The file name the recipients see (never the local folders).
    QString name;
    QString contentType;
    QByteArray bytes;
};

struct MailMessage {
    QString from;
    QStringList to;
    QStringList cc;
    // Envelope only: never written into a header.
    QStringList bcc;
    QString subject;
    QString body;
    QList<MailAttachment> attachments;
    QDateTime date;
};

// Sends mail through the user's SMTP account. TLS is required before the login, and the
// server's certificate and host name are verified. Each call returns an empty text on success
// or the failure for the user.
class Mailer {
public:
    virtual ~Mailer() = default;
    // Connects, secures the connection and logs in.
    virtual QString check(const SmtpAccount &account) = 0;
    virtual QString send(const SmtpAccount &account, const MailMessage &message) = 0;
};
