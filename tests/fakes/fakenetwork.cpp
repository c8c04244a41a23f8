#include "fakes/fakenetwork.h"

void FakeNetwork::add(const Adapter &adapter) {
    QMutexLocker lock(&m_mutex);
    m_adapters.append(adapter);
}

QStringList FakeNetwork::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

void FakeNetwork::clearCalls() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

AdapterListing FakeNetwork::list() {
    QMutexLocker lock(&m_mutex);
    AdapterListing listing;
    for (const Adapter &a : m_adapters)
        listing.adapters.append(a.record);
    return listing;
}

std::optional<QString> FakeNetwork::address(const QString &name) {
    QMutexLocker lock(&m_mutex);
    for (const Adapter &a : m_adapters)
        if (a.record.name == name)
            return a.address;
    return std::nullopt;
}

std::optional<AdapterOther> FakeNetwork::other(const QString &name) {
    QMutexLocker lock(&m_mutex);
    for (const Adapter &a : m_adapters)
        if (a.record.name == name)
            return a.other;
    return std::nullopt;
}

QString FakeNetwork::setEnabled(const QString &name, bool enabled) {
    QMutexLocker lock(&m_mutex);
    m_calls.append((enabled ? QStringLiteral("on ") : QStringLiteral("off ")) + name);
    if (!m_switchError.isEmpty())
        return m_switchError;
    for (Adapter &a : m_adapters) {
        if (a.record.name != name)
            continue;
        a.record.enabled = enabled;
        if (!enabled)
            a.record.connected = false;
    }
    return QString();
}
