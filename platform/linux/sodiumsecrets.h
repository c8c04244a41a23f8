#pragma once

#include "platform/secrets.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

// Secrets sealed with libsodium's secretbox under a per-user key kept in a file of mode 0600.
// The stored form is "sec1:" and the base64 of nonce and sealed text.
class SodiumSecrets : public SecretProtection {
public:
    // The key file of the user's own config folder.
    static QString defaultKeyFile();

    explicit SodiumSecrets(const QString &keyFile);

    SecretResult protect(const QString &clear) override;
    SecretResult unprotect(const QString &stored) override;

private:
    // Reads the key, creating it on first use; an error text when it cannot.
    QString loadKey(bool create);

    QString m_keyFile;
    QMutex m_mutex;
    QByteArray m_key;
};
