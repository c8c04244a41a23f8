#pragma once

#include <QString>

#include <optional>

// Environment variables as the user's shell sees them.
class Environment {
public:
    virtual ~Environment() = default;
    // The value of a variable given by its bare name (no percent signs); nullopt when it is not
    // defined.
    virtual std::optional<QString> value(const QString &name) = 0;
};
