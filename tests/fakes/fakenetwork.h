#pragma once

#include "platform/network.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

// Adapters held in memory: switching changes the record (a disabled adapter loses its
// connection) and is recorded ("off NAME", "on NAME").
class FakeNetwork : public NetworkAdapters {
public:
    struct Adapter {
        AdapterRecord record;
        std::optional<QString> address;
        std::optional<AdapterOther> other;
    };

    void add(const Adapter &adapter);
    // What the next switches return (empty: success).
    void setSwitchError(const QString &error) { m_switchError = error; }
    QStringList calls() const;
    void clearCalls();

    AdapterListing list() override;
    std::optional<QString> address(const QString &name) override;
    std::optional<AdapterOther> other(const QString &name) override;
    QString setEnabled(const QString &name, bool enabled) override;

private:
    mutable QMutex m_mutex;
    QList<Adapter> m_adapters;
    QStringList m_calls;
    QString m_switchError;
};
