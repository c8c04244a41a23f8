#include "fakes/fakeautostart.h"

bool FakeAutostart::isRegistered(const QString &name, const QString &executablePath) {
    return m_entries.contains(name) && m_entries.value(name) == executablePath;
}

bool FakeAutostart::setRegistered(const QString &name, const QString &executablePath) {
    if (m_refuse)
        return false;
    m_entries.insert(name, executablePath);
    return true;
}

bool FakeAutostart::removeRegistered(const QString &name) {
    if (m_refuse)
        return false;
    m_entries.remove(name);
    return true;
}
