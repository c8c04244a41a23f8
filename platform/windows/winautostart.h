#pragma once

#include "platform/autostart.h"

class Registry;

inline const QString STR_AUTORUN_KEY =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

// The autostart value under the Run key of HKEY_LOCAL_MACHINE. The path is written in double
// quotes, since Windows reads an unquoted path with blanks ambiguously; both forms count.
class WindowsAutostart : public Autostart {
public:
    explicit WindowsAutostart(Registry &registry) : m_registry(registry) {}

    bool isRegistered(const QString &name, const QString &executablePath,
                      const QStringList &arguments = {}) override;
    bool setRegistered(const QString &name, const QString &executablePath,
                       const QStringList &arguments = {}) override;
    bool removeRegistered(const QString &name) override;

private:
    Registry &m_registry;
};
