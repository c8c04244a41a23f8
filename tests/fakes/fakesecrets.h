#pragma once

#include "platform/secrets.h"

#include <QStringList>

// A reversible stand-in for the user's key: the stored form is "fake1:" + the reversed text.
// Unprotecting can be made to fail.
class FakeSecrets : public SecretProtection {
public:
    static QString storedForm(const QString &clear);

    void failUnprotect(const QString &error) { m_failure = error; }
    QStringList unprotected() const { return m_unprotected; }

    SecretResult protect(const QString &clear) override;
    SecretResult unprotect(const QString &stored) override;

private:
    QString m_failure;
    QStringList m_unprotected;
};
