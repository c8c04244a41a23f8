#pragma once

#include "platform/servicecontrol.h"

#include <QHash>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

// Records every change instead of touching a service; the list, details and states are
// scripted. Safe to call from many threads.
class FakeServiceControl : public ServiceControl {
public:
    struct Change {
        QString name;
        ServiceVerb verb;
        bool operator==(const Change &) const = default;
    };

    void setList(const QList<ServiceRecord> &records, const QString &error = QString());
    void setDetails(const QString &name, const ServiceDetails &details);
    // The states state() answers for a name, one per call; the last one stays.
    void scriptStates(const QString &name, const QList<ServiceState> &states);
    // What control() answers for a name and verb (empty by default).
    void failWith(const QString &name, ServiceVerb verb, const QString &error);
    // Runs inside every state() call, outside the fake's lock (a test moves its clock on).
    void onState(std::function<void()> fn);
    // details() waits until open() while closed.
    void closeDetails();
    void openDetails();

    QList<Change> changes() const;
    // details() calls begun and ended.
    int detailsBegun() const;
    int detailsEnded() const;

    ServiceListing list() override;
    ServiceDetails details(const QString &name) override;
    ServiceState state(const QString &name) override;
    QString control(const QString &name, ServiceVerb verb) override;

private:
    // Standard primitives, which the thread sanitizer sees through while a wait releases.
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    QList<ServiceRecord> m_records;
    QString m_listError;
    QHash<QString, ServiceDetails> m_details;
    QHash<QString, QList<ServiceState>> m_states;
    QHash<QString, QString> m_failures;
    QList<Change> m_changes;
    std::function<void()> m_onState;
    bool m_closed = false;
    int m_begun = 0;
    int m_ended = 0;
};
