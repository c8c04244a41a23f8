#pragma once

#include <QList>
#include <QString>

#include <optional>

// One network adapter as the adapter list shows it.
struct AdapterRecord {
    QString name;
    bool enabled = false;
    bool connected = false;
    bool operator==(const AdapterRecord &) const = default;
};

// The adapters of the computer; diagnostic says why the list is empty or short (a tool that
// is missing, failed or did not end in time), empty when the listing worked.
struct AdapterListing {
    QList<AdapterRecord> adapters;
    QString diagnostic;
};

// What else the system tells about an adapter; any of it may be empty.
struct AdapterOther {
    QString mac;
    bool wireless = false;
    QString description;
    bool operator==(const AdapterOther &) const = default;
};

// The network adapters of the computer. Every console tool it runs has a time limit, so a hung
// tool never blocks the caller.
class NetworkAdapters {
public:
    virtual ~NetworkAdapters() = default;
    virtual AdapterListing list() = 0;
    // The IP address of an adapter (empty when it has none); nullopt when the system tells
    // nothing about it.
    virtual std::optional<QString> address(const QString &name) = 0;
    // MAC address, wireless flag and description; nullopt when the system tells nothing.
    virtual std::optional<AdapterOther> other(const QString &name) = 0;
    // Switches an adapter on or off and waits; empty text or the failure.
    virtual QString setEnabled(const QString &name, bool enabled) = 0;
};

// The time limit of each console tool the adapters are read and switched with.
inline constexpr int INT_NETWORK_TOOL_LIMIT_MS = 30000;
