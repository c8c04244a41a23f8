#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Certificates made for one test: "good" (trusted, for 127.0.0.1), "stranger" (same name, not
// trusted) and "othername" (trusted, for another host name). trusted() is the bundle the client
// is given.
class TestCertificates {
public:
    TestCertificates();
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString cert(const QString &name) const;
    QString key(const QString &name) const;
    QString trusted() const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// A local SMTP server (aiosmtpd under Debian's python3) on 127.0.0.1 that logs in one account
// ("sender@example.com" with the code "right-code"). Each received mail is parsed by Python's
// own e-mail package and kept as JSON; every command the server read is in the transcript.
class SmtpSandbox {
public:
    enum class Mode { ImplicitTls, StartTls, Plain };
    static constexpr const char *account = "sender@example.com";
    static constexpr const char *code = "right-code";

    // Why no sandbox can run here, empty when one can.
    static QString unavailable();

    SmtpSandbox(Mode mode, const TestCertificates &certs, const QString &certName = "good");
    ~SmtpSandbox();

    bool ok() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QList<QJsonObject> messages() const;
    QStringList transcript() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
    int m_port = 0;
    QString m_error;
};
