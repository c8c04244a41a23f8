#pragma once

#include <QString>
#include <QStringList>

// Starting the program together with the user's session. The arguments go with the program
// (the data folder it was started with), each kept as one argument.
class Autostart {
public:
    virtual ~Autostart() = default;
    // True when the entry `name` exists and starts exactly `executablePath` with `arguments`.
    virtual bool isRegistered(const QString &name, const QString &executablePath,
                              const QStringList &arguments = {}) = 0;
    virtual bool setRegistered(const QString &name, const QString &executablePath,
                               const QStringList &arguments = {}) = 0;
    // Removes the entry; true also when there was none.
    virtual bool removeRegistered(const QString &name) = 0;
};
