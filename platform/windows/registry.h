#pragma once

#include <QString>
#include <QVariant>

#include <optional>

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };
enum class RegType { String, ExpandString, DWord };

// The Windows registry, behind an interface so that what is read and written can be checked
// without one.
class Registry {
public:
    virtual ~Registry() = default;
    // The data of a value; nullopt with an empty error when the key or the value does not exist,
    // nullopt with the error for any other failure.
    virtual std::optional<QVariant> read(RegRoot root, const QString &key, const QString &name,
                                         QString *error) = 0;
    // Writes a value into an existing key.
    virtual bool write(RegRoot root, const QString &key, const QString &name, const QVariant &data,
                       RegType type, QString *error) = 0;
    // Deletes a value; true also when it did not exist.
    virtual bool remove(RegRoot root, const QString &key, const QString &name, QString *error) = 0;
};

// The data of a value, or the integer -1 when it cannot be read (a failure other than a missing
// key or value also goes to the diagnostic output).
QVariant getRegKeyValue(Registry &registry, const QString &key, const QString &name,
                        RegRoot root = RegRoot::ClassesRoot);
// Writes a value; on failure the error goes to the diagnostic output and the result is false.
bool setRegKeyValue(Registry &registry, const QString &key, const QString &name,
                    const QVariant &data, RegType type = RegType::String,
                    RegRoot root = RegRoot::ClassesRoot);
