#pragma once

#include "platform/windows/registry.h"

// The real registry; only built on Windows.
class Win32Registry : public Registry {
public:
    std::optional<QVariant> read(RegRoot root, const QString &key, const QString &name,
                                 QString *error) override;
    bool write(RegRoot root, const QString &key, const QString &name, const QVariant &data,
               RegType type, QString *error) override;
    bool remove(RegRoot root, const QString &key, const QString &name, QString *error) override;
};
