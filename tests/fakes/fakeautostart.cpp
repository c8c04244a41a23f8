#include "fakes/fakeautostart.h"

bool FakeAutostart::isRegistered(const QString &name, const QString &executablePath,
                                 const QStringList &arguments) {
    return m_entries.contains(name) &&
           m_entries.value(name) == (QStringList{executablePath} + arguments).join(u'|');
}

bool FakeAutostart::setRegistered(const QString &name, const QString &executablePath,
                                  const QStringList &arguments) {
    if (m_refuse)
        return false;
    m_entries.insert(name, (QStringList{executablePath} + arguments).join(u'|'));
    return true;
}

bool FakeAutostart::removeRegistered(const QString &name) {
    if (m_refuse)
        return false;
    m_entries.remove(name);
    return true;
}
