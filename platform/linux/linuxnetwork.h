#pragma once

#include "platform/network.h"

#include <QStringList>

class CommandRunner;

// One NetworkManager device of "nmcli -t -f DEVICE,TYPE,STATE device status".
struct NmDevice {
    QString name;
    QString type;
    QString state;
    bool operator==(const NmDevice &) const = default;
};

namespace linuxnetwork {

// The fields of one line of nmcli's terse output: ":" parts with "\:" and "\\" unescaped.
QStringList terseFields(const QString &line);
QList<NmDevice> parseNmDevices(const QString &text);
// The adapters of "ip -j link show", the loopback left out; enabled is the UP flag, connected
// the carrier (LOWER_UP).
QList<AdapterRecord> parseIpLinks(const QByteArray &json);
// The first IPv4 address of "ip -j addr show dev NAME", else the first IPv6 one, else empty;
// nullopt when the output names no adapter.
std::optional<QString> parseIpAddress(const QByteArray &json);
// Why switching failed: a missing right, from what the tool printed, is said so; any other
// failure is otherwise.
QString switchFailure(const QString &tool, const QString &output, const QString &otherwise);

} // namespace linuxnetwork

// Adapters from NetworkManager where it runs, else from ip and the kernel's interface folder;
// switched through nmcli for the devices NetworkManager manages, else with ip link. sysNet is
// the folder of the interfaces (the kernel's /sys/class/net; tests give a namespace's own).
// Without useNetworkManager only ip is used: NetworkManager is reached over the bus, outside any
// network namespace the runner may enter.
class LinuxNetwork : public NetworkAdapters {
public:
    explicit LinuxNetwork(CommandRunner &runner, QString sysNet = QStringLiteral("/sys/class/net"),
                          bool useNetworkManager = true)
        : m_runner(runner), m_sysNet(std::move(sysNet)), m_useNm(useNetworkManager) {}

    AdapterListing list() override;
    std::optional<QString> address(const QString &name) override;
    std::optional<AdapterOther> other(const QString &name) override;
    QString setEnabled(const QString &name, bool enabled) override;

private:
    // The devices of a running NetworkManager, nullopt where it does not run.
    std::optional<QList<NmDevice>> nmDevices(QString *failure);
    QString sysValue(const QString &name, const QString &file) const;

    CommandRunner &m_runner;
    QString m_sysNet;
    bool m_useNm;
};
