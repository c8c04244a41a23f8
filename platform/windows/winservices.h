#pragma once

#include "platform/servicecontrol.h"

#include <QStringList>

class CommandRunner;

inline const QString STR_SC_PROGRAM = QStringLiteral("sc");
// A hung sc must not hold a timer thread or a detail worker for good.
constexpr int INT_SC_TIME_LIMIT_MS = 30000;

// sc query type= service state= all
QStringList scListArguments();
// sc query NAME
QStringList scQueryArguments(const QString &name);
// sc qdescription NAME
QStringList scDescriptionArguments(const QString &name);
// sc qc NAME
QStringList scConfigArguments(const QString &name);
// sc start|stop|pause|continue NAME
QStringList scVerbArguments(ServiceVerb verb, const QString &name);

// The services of what sc query printed, in its order: blocks of "LABEL : value" lines
// separated by blank lines; blocks without a service name are left out.
QList<ServiceRecord> parseScQuery(const QString &text);
// The state of a STATE value ("4  RUNNING"): the first of RUNNING, STOPPED, PAUSED,
// START_PENDING and STOP_PENDING it holds.
ServiceState scStateOf(const QString &value);
// The value of the first line labelled 描述, empty when there is none.
QString parseScDescription(const QString &text);
// The start type named after the number of the START_TYPE line.
ServiceStartType parseScStartType(const QString &text);

// The services through sc, run with argument lists and a time limit.
class WinServices : public ServiceControl {
public:
    explicit WinServices(CommandRunner &runner) : m_runner(runner) {}

    ServiceListing list() override;
    ServiceDetails details(const QString &name) override;
    ServiceState state(const QString &name) override;
    // A refused change (no rights, a service that cannot be paused) is reported with sc's
    // last line.
    QString control(const QString &name, ServiceVerb verb) override;

private:
    // Output text; empty, with the failure, when sc did not succeed.
    QString output(const QStringList &arguments, QString *failure = nullptr);

    CommandRunner &m_runner;
};
