#pragma once

#include "platform/secrets.h"

// Secrets protected with the user's DPAPI key (CryptProtectData); the stored form is "dpapi1:"
// and the base64 of the protected blob.
class DpapiSecrets : public SecretProtection {
public:
    SecretResult protect(const QString &clear) override;
    SecretResult unprotect(const QString &stored) override;
};
