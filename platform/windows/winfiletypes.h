#pragma once

#include "platform/filetypes.h"

class Environment;
class Registry;

// The open command of a file type from HKEY_CLASSES_ROOT: the extension's program id, then its
// shell\open\command default value.
class WinFileTypes : public FileTypes {
public:
    WinFileTypes(Registry &registry, Environment &environment)
        : m_registry(registry), m_environment(environment) {}

    QString openCommand(const QString &extension) override;

private:
    Registry &m_registry;
    Environment &m_environment;
};

namespace winfiletypes {

// %SystemRoot% (in exactly that letter case) replaced by systemRoot, and every %1, quoted or
// not, put in double quotes.
QString normaliseOpenCommand(const QString &command, const QString &systemRoot);

} // namespace winfiletypes
