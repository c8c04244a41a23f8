#pragma once

#include <QString>

// The outcome of turning a secret into its stored form or back.
struct SecretResult {
    bool ok = false;
    QString text;
    // Why it failed, for the user.
    QString error;
};

// Protection of stored secrets (mail authorisation codes) with the user's own key.
class SecretProtection {
public:
    virtual ~SecretProtection() = default;
    // The stored form: marked, and free of "|" and ";" so it fits in joined columns.
    virtual SecretResult protect(const QString &clear) = 0;
    // The clear secret from a stored form. An unmarked value is a clear secret written by an
    // earlier version and comes back unchanged.
    virtual SecretResult unprotect(const QString &stored) = 0;
};
