#include "core/catalogue.h"
#include "engine/dispatcher.h"
#include "fakes/fakecommandrunner.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/linuxnetwork.h"
#include "sandboxes.h"
#include "support/qstringprint.h"
#include "support/scopedenv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A network namespace of its own (in a user namespace, so no host right is needed) with a
// veth pair va0/vb0, both up, va0 with an address, and the namespace's own sysfs. Nothing here
// reaches the host's links.
class NetNamespace {
public:
    NetNamespace() {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("nsenter")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
            m_why = QStringLiteral("unshare, nsenter or ip is missing");
            return;
        }
        m_holder.setProcessChannelMode(QProcess::MergedChannels);
        m_holder.start(
            QStringLiteral("unshare"),
            {QStringLiteral("-r"), QStringLiteral("-n"), QStringLiteral("-m"),
             QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
             QStringLiteral("-c"),
             QStringLiteral("mount -t sysfs none /sys && "
                            "ip link add va0 type veth peer name vb0 && "
                            "ip addr add 10.77.0.1/24 dev va0 && "
                            "ip link set va0 up && ip link set vb0 up && "
                            "while [ \"$(cat /sys/class/net/va0/carrier 2>/dev/null)\" != 1 ]; "
                            "do sleep 0.02; done && echo ready && exec sleep 600")});
        QDeadlineTimer deadline(20000);
        QByteArray said;
        while (!said.contains("ready") && m_holder.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            m_holder.waitForReadyRead(100);
            said += m_holder.readAll();
        }
        if (!said.contains("ready")) {
            m_why = QStringLiteral("no network namespace could be made: ") +
                    QString::fromLocal8Bit(said).trimmed();
            return;
        }
        m_pid = m_holder.processId();
    }
    ~NetNamespace() {
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.kill();
            m_holder.waitForFinished(5000);
        }
    }

    bool ok() const { return m_pid != 0; }
    QString why() const { return m_why; }
    QStringList enter() const {
        return {QStringLiteral("-t"), QString::number(m_pid), QStringLiteral("-U"),
                QStringLiteral("-n"), QStringLiteral("--preserve-credentials")};
    }
    // The interface folder of the namespace's own sysfs.
    QString sysNet() const { return QStringLiteral("/proc/%1/root/sys/class/net").arg(m_pid); }
    // "ip -j link show dev NAME" inside the namespace: the link's flags.
    QStringList linkFlags(const QString &name) const {
        QProcess ip;
        ip.start(QStringLiteral("nsenter"),
                 enter() + QStringList{QStringLiteral("ip"), QStringLiteral("-j"),
                                       QStringLiteral("link"), QStringLiteral("show"),
                                       QStringLiteral("dev"), name});
        ip.waitForFinished(10000);
        const QJsonArray links = QJsonDocument::fromJson(ip.readAllStandardOutput()).array();
        QStringList flags;
        for (const QJsonValue &f :
             links.first().toObject().value(QStringLiteral("flags")).toArray())
            flags.append(f.toString());
        return flags;
    }

private:
    QProcess m_holder;
    qint64 m_pid = 0;
    QString m_why;
};

// Runs every waited program inside the namespace.
class NamespaceRunner : public LinuxCommandRunner {
public:
    explicit NamespaceRunner(const NetNamespace &ns) : m_ns(ns) {}
    ProcessRun runWaited(const QString &program, const QStringList &arguments, int timeLimitMs,
                         bool captureOutput) override {
        return LinuxCommandRunner::runWaited(QStringLiteral("nsenter"),
                                             m_ns.enter() + QStringList{program} + arguments,
                                             timeLimitMs, captureOutput);
    }

private:
    const NetNamespace &m_ns;
};

QString listingText(const AdapterListing &listing) {
    QStringList out;
    for (const AdapterRecord &r : listing.adapters)
        out.append(QStringLiteral("%1/%2/%3").arg(r.name).arg(r.enabled).arg(r.connected));
    out.sort();
    return out.join(u';');
}

} // namespace

TEST(NetworkLinux, ListsAndSwitchesTheEndsOfAVethPairInANamespace) {
    NetNamespace ns;
    if (!ns.ok())
        GTEST_SKIP() << ns.why().toStdString();
    NamespaceRunner runner(ns);
    LinuxNetwork net(runner, ns.sysNet(), false);

    EXPECT_EQ(listingText(net.list()), QStringLiteral("va0/1/1;vb0/1/1"));
    EXPECT_EQ(net.address(QStringLiteral("va0")), QStringLiteral("10.77.0.1"));
    QFile mac(ns.sysNet() + QStringLiteral("/vb0/address"));
    ASSERT_TRUE(mac.open(QIODevice::ReadOnly));
    const std::optional<AdapterOther> other = net.other(QStringLiteral("vb0"));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->mac, QString::fromLatin1(mac.readAll()).trimmed());
    EXPECT_FALSE(other->wireless);
    EXPECT_EQ(other->description, QStringLiteral("veth"));
    EXPECT_EQ(net.address(QStringLiteral("nosuch0")), std::nullopt);
    EXPECT_EQ(net.other(QStringLiteral("nosuch0")), std::nullopt);

    Services services;
    services.network = &net;
    const Dispatcher dispatcher(services);
    const QStringList values = {QString(), QString(), QString(), QString(), QStringLiteral("vb0")};

    const DecodeResult off = decodeKindValues(kinds::NetworkOff, values);
    ASSERT_TRUE(off.ok());
    EXPECT_EQ(dispatcher.perform(off.run).error, QString());
    EXPECT_FALSE(ns.linkFlags(QStringLiteral("vb0")).contains(QStringLiteral("UP")));
    EXPECT_TRUE(ns.linkFlags(QStringLiteral("va0")).contains(QStringLiteral("UP")));
    // The other end loses its carrier with it.
    EXPECT_EQ(listingText(net.list()), QStringLiteral("va0/1/0;vb0/0/0"));

    const DecodeResult on = decodeKindValues(kinds::NetworkOn, values);
    ASSERT_TRUE(on.ok());
    EXPECT_EQ(dispatcher.perform(on.run).error, QString());
    EXPECT_TRUE(ns.linkFlags(QStringLiteral("vb0")).contains(QStringLiteral("UP")));
}

TEST(NetworkLinux, NamesReachIpAsOneArgumentAfterDev) {
    const QStringList names = {QStringLiteral("-x"), QStringLiteral("a\"b"), QStringLiteral("help"),
                               QStringLiteral("a b")};
    for (const QString &name : names) {
        FakeCommandRunner runner;
        LinuxNetwork net(runner, QStringLiteral("/nonexistent"), false);
        net.setEnabled(name, false);
        ASSERT_EQ(runner.calls().size(), 1) << name.toStdString();
        EXPECT_TRUE(runner.calls().first().program.endsWith(QStringLiteral("/ip")));
        EXPECT_EQ(runner.calls().first().arguments,
                  QStringList({"link", "set", "dev", name, "down"}));
        EXPECT_EQ(runner.calls().first().timeLimitMs, INT_NETWORK_TOOL_LIMIT_MS);
    }
}

TEST(NetworkLinux, FailuresSayWhy) {
    struct Case {
        const char *what;
        ProcessRun run;
        QString contains;
    } cases[] = {
        {"a missing right",
         {true, true, false, 2, 0, "RTNETLINK answers: Operation not permitted\n", {}},
         QStringLiteral("没有切换网络连接的权限")},
        {"another failure",
         {true, true, false, 1, 0, "Cannot find device \"x\"\n", {}},
         QStringLiteral("退出码 1")},
        {"a hung tool", {true, false, true, -1, 0, "", {}}, QStringLiteral("30 秒")},
    };
    for (const Case &c : cases) {
        FakeCommandRunner runner;
        runner.scriptRun(QStandardPaths::findExecutable(QStringLiteral("ip")), c.run);
        LinuxNetwork net(runner, QStringLiteral("/nonexistent"), false);
        const QString error = net.setEnabled(QStringLiteral("x"), true);
        EXPECT_TRUE(error.contains(c.contains)) << c.what << ": " << error.toStdString();
        if (c.run.timedOut) {
            EXPECT_TRUE(net.list().diagnostic.contains(c.contains)) << c.what;
        }
    }
}

TEST(NetworkLinux, NetworkManagerTerseOutput) {
    const QList<NmDevice> devices =
        linuxnetwork::parseNmDevices(QStringLiteral("wlp2s0:wifi:connected\n"
                                                    "enp3s0:ethernet:unavailable\n"
                                                    "\n"
                                                    "br\\:x:bridge:disconnected\n"
                                                    "broken\n"
                                                    "lo:loopback:unmanaged\n"));
    const QList<NmDevice> expected = {{"wlp2s0", "wifi", "connected"},
                                      {"enp3s0", "ethernet", "unavailable"},
                                      {"br:x", "bridge", "disconnected"},
                                      {"lo", "loopback", "unmanaged"}};
    EXPECT_EQ(devices, expected);
}

namespace {

// nmcli on PATH (a stand-in; the runner answers for it and for ip): NetworkManager runs and
// manages wlp2s0 and enp3s0, not docker0, whose link is up with a carrier.
class NmRunner : public FakeCommandRunner {
public:
    ProcessRun runWaited(const QString &program, const QStringList &arguments, int timeLimitMs,
                         bool captureOutput) override {
        ProcessRun run =
            FakeCommandRunner::runWaited(program, arguments, timeLimitMs, captureOutput);
        if (program.endsWith(QStringLiteral("/ip")) && arguments.contains(QStringLiteral("-j")))
            run.output = R"([{"ifname":"docker0","link_type":"ether","flags":["UP","LOWER_UP"]},
                             {"ifname":"lo","link_type":"loopback","flags":["UP"]}])";
        if (!program.endsWith(QStringLiteral("/nmcli")))
            return run;
        if (arguments.contains(QStringLiteral("RUNNING")))
            run.output = "running\n";
        else if (arguments.contains(QStringLiteral("status")))
            run.output = "wlp2s0:wifi:connected\nenp3s0:ethernet:disconnected\n"
                         "docker0:bridge:unmanaged\nlo:loopback:unmanaged\n";
        return run;
    }
    QStringList commands() const {
        QStringList out;
        for (const Call &c : calls())
            out.append(QFileInfo(c.program).fileName() + u' ' + c.arguments.join(u' '));
        return out;
    }
};

} // namespace

TEST(NetworkLinux, WhereNetworkManagerRunsItListsAndSwitchesItsDevices) {
    StubTools tools({QStringLiteral("nmcli")});
    ScopedEnv env;
    env.set("PATH", tools.dir() + u':' + qEnvironmentVariable("PATH"));
    NmRunner runner;
    LinuxNetwork net(runner, QStringLiteral("/nonexistent"));
    EXPECT_EQ(listingText(net.list()), QStringLiteral("docker0/1/1;enp3s0/0/0;wlp2s0/1/1"));

    struct Case {
        const char *name;
        bool on;
        QString last; // the switching command
    } cases[] = {
        {"wlp2s0", false, "nmcli device disconnect wlp2s0"},
        {"enp3s0", true, "nmcli device connect enp3s0"},
        // Not managed by NetworkManager: the link itself.
        {"docker0", false, "ip link set dev docker0 down"},
        // nmcli would take it for an option.
        {"-x", true, "ip link set dev -x up"},
    };
    for (const Case &c : cases) {
        runner.clear();
        EXPECT_EQ(net.setEnabled(QString::fromUtf8(c.name), c.on), QString()) << c.name;
        ASSERT_FALSE(runner.commands().isEmpty());
        EXPECT_EQ(runner.commands().last(), c.last) << c.name;
        for (const FakeCommandRunner::Call &call : runner.calls())
            EXPECT_EQ(call.timeLimitMs, INT_NETWORK_TOOL_LIMIT_MS) << c.name;
    }
}
