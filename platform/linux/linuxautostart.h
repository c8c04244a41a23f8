#pragma once

#include "platform/autostart.h"

// XDG autostart: $XDG_CONFIG_HOME/autostart/<name>.desktop (~/.config when unset), whose Exec is
// the executable path.
class LinuxAutostart : public Autostart {
public:
    bool isRegistered(const QString &name, const QString &executablePath,
                      const QStringList &arguments = {}) override;
    bool setRegistered(const QString &name, const QString &executablePath,
                       const QStringList &arguments = {}) override;
    bool removeRegistered(const QString &name) override;

    // The entry file of a name ("Vellorin" -> .../autostart/vellorin.desktop); empty for a name
    // that cannot be a file name.
    static QString entryFile(const QString &name);
};
