#pragma once

#include <QList>
#include <QString>

// One system service as the service list shows it.
struct ServiceRecord {
    QString name;
    QString displayName;
    QString type;
    QString state;
};

// The operations on a service, numbered as tasks store them.
enum class ServiceOperation { Start = 0, Stop = 1, Pause = 2, Continue = 3, Restart = 4 };

// The system's services.
class ServiceControl {
public:
    virtual ~ServiceControl() = default;
    virtual QList<ServiceRecord> list() = 0;
    virtual QString description(const QString &name) = 0;
    virtual QString startType(const QString &name) = 0;
    // Empty text or the failure.
    virtual QString setStatus(const QString &name, ServiceOperation operation) = 0;
};
