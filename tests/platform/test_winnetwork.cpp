#include "fakes/fakecommandrunner.h"
#include "platform/windows/wincmd.h"
#include "platform/windows/winnetwork.h"
#include "support/encodedtext.h"
#include "support/qstringprint.h"

#include <gtest/gtest.h>

namespace {

// Console text as a Chinese Windows prints it: GB2312 bytes with CRLF line ends, read back the
// way the adapters are read.
QString console(const QString &text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const std::optional<QByteArray> bytes = encodeAs(crlf, "GB2312");
    EXPECT_TRUE(bytes.has_value());
    return decodeWindowsConsole(bytes.value_or(QByteArray()));
}

const QString HEADING = QStringLiteral("\n管理员状态     状态           类型             接口名称\n"
                                       "-------------------------------------------------------"
                                       "------------------\n");

AdapterRecord adapter(const char *name, bool enabled, bool connected) {
    return {QString::fromUtf8(name), enabled, connected};
}

QString records(const QList<AdapterRecord> &list) {
    QStringList out;
    for (const AdapterRecord &r : list)
        out.append(QStringLiteral("%1/%2/%3").arg(r.name).arg(r.enabled).arg(r.connected));
    return out.join(u';');
}

} // namespace

TEST(WinNetwork, InterfaceListFixtures) {
    struct Case {
        const char *what;
        QString text;
        QList<AdapterRecord> expected;
    } cases[] = {
        {"enabled/disabled, connected/disconnected, a name with blanks, a wireless adapter",
         HEADING +
             QStringLiteral("已启用            已连接            专用               以太网\n"
                            "已禁用            已断开连接        专用               本地连接 2\n"
                            "\n"
                            "已启用            已断开连接        专用               WLAN\n"
                            "已启用            已连接            专用               "
                            "VMware Network Adapter VMnet8   \n"),
         {adapter("以太网", true, true), adapter("本地连接 2", false, false),
          adapter("WLAN", true, false), adapter("VMware Network Adapter VMnet8", true, true)}},
        {"a name with a wide gap of its own stays whole",
         HEADING +
             QStringLiteral("已启用            已连接            专用               我的   网卡\n"),
         {adapter("我的   网卡", true, true)}},
        {"broken lines are skipped",
         HEADING +
             QStringLiteral("已启用            已连接\n"
                            "garbage\n"
                            "   \t  \n"
                            "已启用            已连接            专用               以太网\n"),
         {adapter("以太网", true, true)}},
        {"other wording: listed as disabled and connected",
         QStringLiteral("Admin State    State          Type             Interface Name\n"
                        "Enabled        Connected      Dedicated        Ethernet\n"),
         {adapter("Ethernet", false, true)}},
        {"only the heading", HEADING, {}},
        {"empty output", QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(records(parseInterfaceList(console(c.text))), records(c.expected)) << c.what;
}

TEST(WinNetwork, AddressFixtures) {
    struct Case {
        const char *what;
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {"connected adapter",
         QStringLiteral("\n接口 \"以太网\" 的配置\n"
                        "    DHCP 已启用:                          是\n"
                        "    IP 地址:                           192.168.1.5\n"
                        "    子网前缀:                        192.168.1.0/24 (掩码 255.255.255.0)\n"
                        "    默认网关:                         192.168.1.1\n"
                        "    InterfaceMetric:                      25\n"),
         QStringLiteral("192.168.1.5")},
        {"an adapter without an address: the third line is no address",
         QStringLiteral("\n接口 \"WLAN\" 的配置\n"
                        "    DHCP 已启用:                          是\n"
                        "    InterfaceMetric:                      55\n"
                        "    通过 DHCP 配置的 DNS 服务器:          无\n"
                        "    用 WINS 注册的服务器:                 无\n"),
         QString()},
        {"a line without a value",
         QStringLiteral("\n接口 \"本地连接 2\" 的配置\n"
                        "    DHCP 已启用:                          否\n"
                        "    IP 地址:\n"
                        "    InterfaceMetric:                      5\n"
                        "    默认网关:                         无\n"),
         QString()},
        {"disabled adapter: too short",
         QStringLiteral("\n接口 \"本地连接 2\" 的配置\n"
                        "    DHCP 已启用:                          是\n"
                        "    InterfaceMetric:                      25\n"),
         std::nullopt},
        {"unknown adapter", QStringLiteral("在此系统上找不到指定的接口配置。\n"), std::nullopt},
        {"empty output", QString(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseAddress(console(c.text)), c.expected) << c.what;
}

TEST(WinNetwork, IpconfigFixtures) {
    const QString text = console(
        QStringLiteral("\nWindows IP 配置\n\n"
                       "   主机名  . . . . . . . . . . . . . : DESKTOP-7\n"
                       "   IP 路由已启用 . . . . . . . . . . : 否\n\n"
                       "以太网适配器 以太网:\n\n"
                       "   连接特定的 DNS 后缀 . . . . . . . :\n"
                       "   描述. . . . . . . . . . . . . . . : Realtek PCIe GbE Family Controller\n"
                       "   物理地址. . . . . . . . . . . . . : 00-1A-2B-3C-4D-5E\n"
                       "   IPv4 地址 . . . . . . . . . . . . : 192.168.1.5(首选)\n\n"
                       "以太网适配器 本地连接 2:  \n\n"
                       "   媒体状态  . . . . . . . . . . . . : 媒体已断开连接\n"
                       "   描述. . . . . . . . . . . . . . . : TAP-Windows Adapter V9\n\n"
                       "无线局域网适配器 WLAN:\n\n"
                       "   媒体状态  . . . . . . . . . . . . : 媒体已断开连接\n"
                       "   描述. . . . . . . . . . . . . . . : Intel(R) Wireless-AC 9560 160MHz\n"
                       "   物理地址. . . . . . . . . . . . . : 9C-B6-D0-12-34-56\n"));
    struct Case {
        const char *name;
        std::optional<AdapterOther> expected;
    } cases[] = {
        {"以太网", AdapterOther{"00-1A-2B-3C-4D-5E", false, "Realtek PCIe GbE Family Controller"}},
        {"WLAN", AdapterOther{"9C-B6-D0-12-34-56", true, "Intel(R) Wireless-AC 9560 160MHz"}},
        // Its block has no address: the next adapter's is not taken.
        {"本地连接 2", AdapterOther{"", false, "TAP-Windows Adapter V9"}},
        // Only the tail of another adapter's name.
        {"2", std::nullopt},
        {"VMnet8", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseIpconfig(text, QString::fromUtf8(c.name)), c.expected) << c.name;
    EXPECT_EQ(parseIpconfig(QString(), QStringLiteral("以太网")), std::nullopt);
}

TEST(WinNetwork, NamesAreOneArgumentEach) {
    const QStringList names = {QStringLiteral("-x"), QStringLiteral("a \"b\" c"),
                               QStringLiteral("本地连接 2"), QStringLiteral("%PATH%&calc"),
                               QStringLiteral("/all")};
    for (const QString &name : names) {
        FakeCommandRunner runner;
        WinNetwork net(runner);
        EXPECT_EQ(net.setEnabled(name, false), QString());
        net.address(name);
        const QList<FakeCommandRunner::Call> calls = runner.calls();
        ASSERT_EQ(calls.size(), 2) << name.toStdString();
        for (const auto &call : calls) {
            EXPECT_EQ(call.way, FakeCommandRunner::Way::Waited) << name.toStdString();
            EXPECT_EQ(call.program, STR_NETSH_PROGRAM);
            EXPECT_EQ(call.timeLimitMs, INT_NETWORK_TOOL_LIMIT_MS);
        }
        EXPECT_EQ(calls.at(0).arguments,
                  QStringList({"interface", "set", "interface", name, "disable"}));
        EXPECT_EQ(calls.at(1).arguments, QStringList({"interface", "ip", "show", "address", name}));
    }
}

TEST(WinNetwork, AToolThatHangsGivesAnEmptyListingWithADiagnostic) {
    FakeCommandRunner runner;
    ProcessRun hung;
    hung.started = true;
    hung.timedOut = true;
    // What it printed before it hung is not taken for a listing.
    hung.output = QByteArray("Admin State    State          Type             Interface Name\r\n"
                             "Enabled        Connected      Dedicated        Ethernet\r\n"
                             "Enabled        Connected      Dedicated        Wi-Fi\r\n");
    runner.scriptRun(STR_NETSH_PROGRAM, hung);
    WinNetwork net(runner);
    const AdapterListing listing = net.list();
    EXPECT_TRUE(listing.adapters.isEmpty());
    EXPECT_TRUE(listing.diagnostic.contains(QStringLiteral("30 秒")))
        << listing.diagnostic.toStdString();
    EXPECT_EQ(net.address(QStringLiteral("Ethernet")), std::nullopt);
    EXPECT_FALSE(net.setEnabled(QStringLiteral("Ethernet"), true).isEmpty());
    ASSERT_FALSE(runner.calls().isEmpty());
    EXPECT_EQ(runner.calls().first().timeLimitMs, INT_NETWORK_TOOL_LIMIT_MS);
}
