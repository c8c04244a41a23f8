#pragma once

#include "platform/servicecontrol.h"

#include <QStringList>

class CommandRunner;

inline const QString STR_SYSTEMCTL_PROGRAM = QStringLiteral("systemctl");
// A stuck start or stop job must not hold a timer thread for good.
constexpr int INT_SYSTEMCTL_TIME_LIMIT_MS = 30000;

// systemctl list-units of every loaded service, one plain line each.
QStringList systemctlListArguments();
// systemctl list-unit-files of every installed service, loaded or not.
QStringList systemctlUnitFileArguments();
// systemctl show of the description and the unit file state of one unit.
QStringList systemctlDetailArguments(const QString &name);
// systemctl show of the load, active, sub and freezer state of one unit.
QStringList systemctlStateArguments(const QString &name);
// systemctl start|stop|freeze|thaw: pause and continue freeze and thaw the unit's processes.
QStringList systemctlVerbArguments(ServiceVerb verb, const QString &name);

// The services of the list-units lines: unit, load, active and sub state, description.
QList<ServiceRecord> parseSystemctlList(const QString &text);
// The loaded services followed by the installed ones that are not loaded (named by their unit;
// stopped while the loaded ones could be read, else of unknown state), each with the start type
// its unit file state gives; template units, which need an instance name, are left out.
QList<ServiceRecord> mergeUnitFiles(QList<ServiceRecord> loaded, const QString &unitFiles,
                                    bool statesRead = true);
// The start type a unit file state (enabled, disabled, static...) stands for.
ServiceStartType startTypeOfUnitFile(const QString &state);
// The details of the "Key=value" lines of systemctl show.
ServiceDetails parseSystemctlDetails(const QString &text);
// The state of the "Key=value" lines of systemctl show.
ServiceState parseSystemctlState(const QString &text);

// The services of the system's systemd through systemctl, run with argument lists and a time
// limit. Start and stop wait for their job, so a change that failed is reported.
class LinuxServices : public ServiceControl {
public:
    explicit LinuxServices(CommandRunner &runner) : m_runner(runner) {}

    ServiceListing list() override;
    ServiceDetails details(const QString &name) override;
    ServiceState state(const QString &name) override;
    QString control(const QString &name, ServiceVerb verb) override;

private:
    QString output(const QStringList &arguments, QString *failure = nullptr);

    CommandRunner &m_runner;
};
