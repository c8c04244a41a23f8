#pragma once

#include <QList>
#include <QString>

// One network adapter as the adapter list shows it.
struct AdapterRecord {
    QString name;
    bool enabled = false;
    bool connected = false;
    // Dedicated (专用) or other, as the console reports it.
    QString type;
};

// The network adapters of the computer.
class NetworkAdapters {
public:
    virtual ~NetworkAdapters() = default;
    virtual QList<AdapterRecord> list() = 0;
    // Switches an adapter on or off and waits; empty text or the failure.
    virtual QString setEnabled(const QString &name, bool enabled) = 0;
};
