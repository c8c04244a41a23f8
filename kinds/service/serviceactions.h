#pragma once

#include "core/actionresult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct Services;
namespace action {
struct SetServiceStatus;
}

// State texts by state number; the last one stands for any other state.
extern const QStringList STRS_SERVICE_STATE;
// Start type texts; the last one stands for an empty or unknown start type.
extern const QStringList STRS_SERVICE_START_TYPE_TEXT;
// The actions by number: start, stop, pause, continue, restart.
extern const QStringList STRS_SERVICE_ACTION;

// How long a restart waits for the service to stop before it gives up, and how often it looks.
constexpr int INT_SERVICE_STOP_WAIT_MS = 30000;
constexpr int INT_SERVICE_STOP_POLL_MS = 500;

// One row of the system service list.
struct ServiceRow {
    QString name;
    QString displayName;
    QString type;
    QString state;
    // Empty where the list does not give it; the details fill it in later.
    QString startType;
    bool operator==(const ServiceRow &) const = default;
};

// The service list, and why the states could not be read ("无法读取服务状态：…").
struct ServiceList {
    QList<ServiceRow> rows;
    QString error;
};

// What the background workers read of one service.
struct ServiceDetailRow {
    QString name;
    QString description;
    QString startType;
    bool operator==(const ServiceDetailRow &) const = default;
};

// The system's services in its order; empty without a service control.
ServiceList getSystemServiceList(const Services &services);
// Description and start type text of one service.
ServiceDetailRow getServiceDetails(const Services &services, const QString &name);
QString getServiceDescription(const Services &services, const QString &name);
QString getServiceStartType(const Services &services, const QString &name);

// Changes the state of one service. A restart stops the service, waits until it has stopped
// and starts it again; a restart that could not stop or start it is reported, never passed as
// done. Any other action number does nothing.
ActionResult setServiceStatus(const Services &services, const action::SetServiceStatus &call);

// Reads the details of many services on worker threads. The workers share one guarded state
// with the owner and never reach the owner itself, so the owner may go while they run: the
// names still queued are dropped and a query under way ends into the state alone.
class ServiceDetailFill {
public:
    static constexpr int WORKERS = 20;

    ServiceDetailFill(const Services &services, const QStringList &names, int workers = WORKERS);
    ~ServiceDetailFill();
    ServiceDetailFill(const ServiceDetailFill &) = delete;
    ServiceDetailFill &operator=(const ServiceDetailFill &) = delete;

    // The results that arrived since the last call.
    QList<ServiceDetailRow> take();
    // Every name has been answered, or the fill was cancelled.
    bool finished() const;
    // Drops the names still queued.
    void cancel();

    // Waits until no detail worker of any fill is still inside a query (a cancelled one ends
    // its current query first); false when the time ran out. Called before the service objects
    // go away at exit.
    static bool waitForWorkers(int ms);

private:
    struct State;
    std::shared_ptr<State> m_state;
};
