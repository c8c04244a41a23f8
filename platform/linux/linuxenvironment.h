#pragma once

#include "platform/environment.h"

// The program's own environment, read without a shell.
class LinuxEnvironment : public Environment {
public:
    std::optional<QString> value(const QString &name) override;
};
