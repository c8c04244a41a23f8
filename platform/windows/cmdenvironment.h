#pragma once

#include "platform/environment.h"

class CommandRunner;

// Environment variables as cmd expands them: the console's echo of %NAME%.
class CmdEnvironment : public Environment {
public:
    explicit CmdEnvironment(CommandRunner &runner) : m_runner(runner) {}
    std::optional<QString> value(const QString &name) override;

    // The echo line for a name, empty for a name that would be more than a variable to cmd.
    static QString echoLine(const QString &name);

private:
    CommandRunner &m_runner;
};
