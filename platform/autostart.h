#pragma once

#include <QString>

// Starting the program together with the user's session.
class Autostart {
public:
    virtual ~Autostart() = default;
    // True when the entry `name` exists and starts exactly `executablePath`.
    virtual bool isRegistered(const QString &name, const QString &executablePath) = 0;
    virtual bool setRegistered(const QString &name, const QString &executablePath) = 0;
    // Removes the entry; true also when there was none.
    virtual bool removeRegistered(const QString &name) = 0;
};
