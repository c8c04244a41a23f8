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
    // Known only where the listing gives it (the unit files); the details give it otherwise.
    ServiceStartType startType = ServiceStartType::Unknown;
    bool operator==(const ServiceRecord &) const = default;
};

// The service list, and why the states could not be read (they are then unknown).
struct ServiceListing {
    QList<ServiceRecord> services;
    QString error;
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
    // Every service in the system's order, with why their states could not be read.
    virtual ServiceListing list() = 0;
    // Description and start type; empty and unknown where they cannot be read.
    virtual ServiceDetails details(const QString &name) = 0;
    // The state of one service now; unknown for a service that does not exist.
    virtual ServiceState state(const QString &name) = 0;
    // Empty text, or what went wrong.
    virtual QString control(const QString &name, ServiceVerb verb) = 0;
};
