#pragma once

#include "platform/mailer.h"

// SMTP through libcurl: implicit TLS on port 465, STARTTLS (required) on any other port; the
// message built with curl's MIME parts.
class CurlMailer : public Mailer {
public:
    static constexpr int IMPLICIT_TLS_PORT = 465;

    // caBundle: the trusted certificates, empty for the system's own. implicitTlsPort: the port
    // that speaks TLS from the first byte (a test's server cannot take 465).
    explicit CurlMailer(const QString &caBundle = QString(), int connectTimeoutSeconds = 15,
                        int implicitTlsPort = IMPLICIT_TLS_PORT);

    // The URL of the server: smtps on the implicit TLS port, smtp (with STARTTLS) elsewhere.
    // Empty when the host is not a host name.
    static QByteArray serverUrl(const QString &host, int port, int implicitTlsPort);

    QString check(const SmtpAccount &account) override;
    QString send(const SmtpAccount &account, const MailMessage &message) override;

private:
    QString m_caBundle;
    int m_timeout;
    int m_implicitTlsPort;
};
