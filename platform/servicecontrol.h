#pragma once

#include <QList>
#include <QString>

// The state of a service as the service list shows it.
enum class ServiceState { Stopped, Running, Paused, StartPending, StopPending, Unknown };

// How a service is started.
enum class ServiceStartType { Demand, Auto, Disabled, AutoDelayed, Boot, System, Unknown };

// One system service as the service list shows it.
struct ServiceRecord {
    QString name;
    QString displayName;
    QString type;
    ServiceState state = ServiceState::Unknown;
    bool operator==(const ServiceRecord &) const = default;
};

// What is read of one service in the background.
struct ServiceDetails {
    QString description;
    ServiceStartType startType = ServiceStartType::Unknown;
    bool operator==(const ServiceDetails &) const = default;
};

// The changes a service takes in one step; a restart is made of them by the caller.
enum class ServiceVerb { Start, Stop, Pause, Continue };

// The system's services. Every call has a time limit, and may be made from any thread.
class ServiceControl {
public:
    virtual ~ServiceControl() = default;
    // Every service in the system's order; empty when they cannot be read.
    virtual QList<ServiceRecord> list() = 0;
    // Description and start type; empty and unknown where they cannot be read.
    virtual ServiceDetails details(const QString &name) = 0;
    // The state of one service now; unknown for a service that does not exist.
    virtual ServiceState state(const QString &name) = 0;
    // Empty text, or what went wrong.
    virtual QString control(const QString &name, ServiceVerb verb) = 0;
};
