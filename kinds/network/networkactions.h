#pragma once

#include "core/actionresult.h"

#include <QList>
#include <QString>

#include <optional>

struct Services;

// The label of the network kinds' error texts.
inline const QString STR_NETWORK_LABEL = QStringLiteral("【网络连接】");

// An adapter as the system table shows it.
struct NetworkInfo {
    QString ip;
    QString mac;
    bool wireless = false;
    QString description;
    // MAC address, wireless flag and description were found.
    bool otherFound = false;
};

struct NetworkOtherInfo {
    QString mac;
    bool wireless = false;
    QString description;
};

// An adapter of the adapter list.
struct NetworkRecord {
    QString name;
    bool enabled = false;
    bool connected = false;
};

struct NetworkList {
    QList<NetworkRecord> adapters;
    // Why the list is empty or short; empty when the listing worked.
    QString diagnostic;
};

// The adapters of the system in its order; empty, with a diagnostic, without a network service.
NetworkList getNetworkList(const Services &services);
// The details of one adapter, nullopt when the system tells nothing about it.
std::optional<NetworkInfo> getNetworkInfos(const Services &services, const QString &name);
std::optional<NetworkOtherInfo> getNetworkOtherInfos(const Services &services, const QString &name);
// Switches one adapter off (state 0) or on (1). A name the system does not list (any more) is
// reported instead of being handed on.
ActionResult setNetworkStatus(const Services &services, int state, const QString &name);
