#pragma once

#include "platform/network.h"

#include <QStringList>

class CommandRunner;

inline const QString STR_NETSH_PROGRAM = QStringLiteral("netsh");
inline const QString STR_IPCONFIG_PROGRAM = QStringLiteral("ipconfig");

// netsh interface show interface
QStringList netshListArguments();
// netsh interface ip show address NAME
QStringList netshAddressArguments(const QString &name);
// netsh interface set interface NAME enable|disable
QStringList netshSwitchArguments(const QString &name, bool enabled);
// ipconfig /all
QStringList ipconfigArguments();

// The lines of console text that hold a non-blank character, unchanged.
QStringList nonBlankLines(const QString &text);
// The adapters of "netsh interface show interface": columns apart by three or more blanks,
// the heading left out.
QList<AdapterRecord> parseInterfaceList(const QString &text);
// The IP address of "netsh interface ip show address NAME" (the value of its third line, empty
// when that is no address), nullopt when the output is too short to describe an adapter.
std::optional<QString> parseAddress(const QString &text);
// MAC address, wireless flag and description of one adapter from "ipconfig /all", nullopt
// without that adapter's heading line.
std::optional<AdapterOther> parseIpconfig(const QString &text, const QString &name);

// The adapters through netsh and ipconfig, started with argument lists and a time limit. What
// netsh makes of a switch is not looked at: the refreshed list shows it.
class WinNetwork : public NetworkAdapters {
public:
    explicit WinNetwork(CommandRunner &runner) : m_runner(runner) {}

    AdapterListing list() override;
    std::optional<QString> address(const QString &name) override;
    std::optional<AdapterOther> other(const QString &name) override;
    QString setEnabled(const QString &name, bool enabled) override;

private:
    // The console text, or the diagnostic in failure.
    QString run(const QString &program, const QStringList &arguments, QString *failure);

    CommandRunner &m_runner;
};
