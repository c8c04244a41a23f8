#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "fakes/fakenetwork.h"
#include "kinds/network/networkactions.h"
#include "platform/services.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

namespace {

FakeNetwork::Adapter adapter(const QString &name, bool enabled = true) {
    return {{name, enabled, enabled}, QStringLiteral("10.0.0.1"), AdapterOther{}};
}

} // namespace

TEST(NetworkActions, StoredNamesReachTheSystemWholeAndInOrder) {
    struct Case {
        const char *what;
        int kind;
        QString object;
        QString calls;
        QStringList named; // in the error text, each on a line of its own
    } cases[] = {
        {"two adapters, the first one first",
         kinds::NetworkOff,
         "以太网|本地连接 2",
         "off 以太网;off 本地连接 2",
         {}},
        {"names with quotes and a leading dash",
         kinds::NetworkOn,
         "-x|a \"b\"|--all",
         "on -x;on a \"b\";on --all",
         {}},
        {"empty pieces are reported, the others switched",
         kinds::NetworkOff,
         "|以太网||",
         "off 以太网",
         {"空的网络连接名称", "空的网络连接名称", "空的网络连接名称"}},
        {"a name no longer listed is reported, not passed on",
         kinds::NetworkOn,
         "旧网卡|以太网",
         "on 以太网",
         {"旧网卡"}},
    };
    for (const Case &c : cases) {
        FakeNetwork net;
        for (const char *name : {"以太网", "本地连接 2", "-x", "a \"b\"", "--all"})
            net.add(adapter(QString::fromUtf8(name)));
        Services services;
        services.network = &net;
        const DecodeResult decoded =
            decodeKindValues(c.kind, {QString(), QString(), QString(), QString(), c.object});
        ASSERT_TRUE(decoded.ok()) << c.what;
        const ActionResult r = Dispatcher(services).perform(decoded.run);
        EXPECT_EQ(net.calls().join(u';'), c.calls) << c.what;
        const QStringList lines = r.error.isEmpty() ? QStringList() : r.error.split(u'\n');
        ASSERT_EQ(lines.size(), c.named.size()) << c.what << ": " << r.error.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines.at(i).startsWith(STR_NETWORK_LABEL)) << c.what;
            EXPECT_TRUE(lines.at(i).contains(c.named.at(i))) << c.what;
        }
    }
}

TEST(NetworkActions, DetailsAndTheirAbsence) {
    FakeNetwork net;
    net.add({{"WLAN", true, false},
             QStringLiteral("192.168.1.9"),
             AdapterOther{"9C-B6", true, "Intel Wireless"}});
    net.add({{"以太网", true, true}, QStringLiteral(""), std::nullopt});
    net.add({{"本地连接 2", false, false}, std::nullopt, AdapterOther{"00-1A", false, "TAP"}});
    Services services;
    services.network = &net;

    const std::optional<NetworkInfo> wlan = getNetworkInfos(services, QStringLiteral("WLAN"));
    ASSERT_TRUE(wlan.has_value());
    EXPECT_EQ(wlan->ip, QStringLiteral("192.168.1.9"));
    EXPECT_EQ(wlan->mac, QStringLiteral("9C-B6"));
    EXPECT_TRUE(wlan->wireless && wlan->otherFound);
    // Missing from ipconfig: listed with empty details, marked as not found.
    const std::optional<NetworkInfo> wired = getNetworkInfos(services, QStringLiteral("以太网"));
    ASSERT_TRUE(wired.has_value());
    EXPECT_FALSE(wired->otherFound);
    EXPECT_TRUE(wired->mac.isEmpty() && wired->description.isEmpty());
    // No address output at all: no details, even with the other ones there.
    EXPECT_FALSE(getNetworkInfos(services, QStringLiteral("本地连接 2")).has_value());
}
