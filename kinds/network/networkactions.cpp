#include "kinds/network/networkactions.h"

#include "platform/network.h"
#include "platform/services.h"

namespace {

ActionResult failure(const QString &text) {
    return ActionResult::failure(STR_NETWORK_LABEL + text);
}

} // namespace

NetworkList getNetworkList(const Services &services) {
    const AdapterListing listing = services.network->list();
    NetworkList out{{}, listing.diagnostic};
    for (const AdapterRecord &a : listing.adapters)
        out.adapters.append({a.name, a.enabled, a.connected});
    return out;
}

std::optional<NetworkOtherInfo> getNetworkOtherInfos(const Services &services,
                                                     const QString &name) {
    const std::optional<AdapterOther> o = services.network->other(name);
    if (!o)
        return std::nullopt;
    return NetworkOtherInfo{o->mac, o->wireless, o->description};
}

std::optional<NetworkInfo> getNetworkInfos(const Services &services, const QString &name) {
    const std::optional<QString> ip = services.network->address(name);
    if (!ip)
        return std::nullopt;
    NetworkInfo info;
    info.ip = *ip;
    if (const std::optional<NetworkOtherInfo> o = getNetworkOtherInfos(services, name)) {
        info.mac = o->mac;
        info.wireless = o->wireless;
        info.description = o->description;
        info.otherFound = true;
    }
    return info;
}

ActionResult setNetworkStatus(const Services &services, int state, const QString &name) {
    if (name.isEmpty())
        return failure(QStringLiteral("任务中有空的网络连接名称，已跳过"));
    const AdapterListing listing = services.network->list();
    bool listed = false;
    for (const AdapterRecord &r : listing.adapters)
        listed = listed || r.name == name;
    if (!listed) {
        QString text = QStringLiteral("系统中没有名为“%1”的网络连接，未%2")
                           .arg(name, state == 1 ? QStringLiteral("启用") : QStringLiteral("禁用"));
        if (!listing.diagnostic.isEmpty())
            text += QStringLiteral("（") + listing.diagnostic + QStringLiteral("）");
        return failure(text);
    }
    const QString error = services.network->setEnabled(name, state == 1);
    return error.isEmpty() ? ActionResult{} : failure(error);
}
