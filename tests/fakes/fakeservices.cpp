#include "fakes/fakeservices.h"

namespace {

QString failureKey(const QString &name, ServiceVerb verb) {
    return name + u'\n' + QString::number(static_cast<int>(verb));
}

} // namespace

void FakeServiceControl::setList(const QList<ServiceRecord> &records, const QString &error) {
    const std::lock_guard lock(m_mutex);
    m_records = records;
    m_listError = error;
}

void FakeServiceControl::setDetails(const QString &name, const ServiceDetails &details) {
    const std::lock_guard lock(m_mutex);
    m_details.insert(name, details);
}

void FakeServiceControl::scriptStates(const QString &name, const QList<ServiceState> &states) {
    const std::lock_guard lock(m_mutex);
    m_states.insert(name, states);
}

void FakeServiceControl::failWith(const QString &name, ServiceVerb verb, const QString &error) {
    const std::lock_guard lock(m_mutex);
    m_failures.insert(failureKey(name, verb), error);
}

void FakeServiceControl::onState(std::function<void()> fn) {
    const std::lock_guard lock(m_mutex);
    m_onState = std::move(fn);
}

void FakeServiceControl::closeDetails() {
    const std::lock_guard lock(m_mutex);
    m_closed = true;
}

void FakeServiceControl::openDetails() {
    const std::lock_guard lock(m_mutex);
    m_closed = false;
    m_opened.notify_all();
}

QList<FakeServiceControl::Change> FakeServiceControl::changes() const {
    const std::lock_guard lock(m_mutex);
    return m_changes;
}

int FakeServiceControl::detailsBegun() const {
    const std::lock_guard lock(m_mutex);
    return m_begun;
}

int FakeServiceControl::detailsEnded() const {
    const std::lock_guard lock(m_mutex);
    return m_ended;
}

ServiceListing FakeServiceControl::list() {
    const std::lock_guard lock(m_mutex);
    return {m_records, m_listError};
}

ServiceDetails FakeServiceControl::details(const QString &name) {
    std::unique_lock lock(m_mutex);
    ++m_begun;
    m_opened.wait(lock, [this] { return !m_closed; });
    ++m_ended;
    return m_details.value(name);
}

ServiceState FakeServiceControl::state(const QString &name) {
    std::function<void()> hook;
    ServiceState answer = ServiceState::Unknown;
    {
        const std::lock_guard lock(m_mutex);
        hook = m_onState;
        QList<ServiceState> &states = m_states[name];
        if (!states.isEmpty())
            answer = states.size() > 1 ? states.takeFirst() : states.first();
    }
    if (hook)
        hook();
    return answer;
}

QString FakeServiceControl::control(const QString &name, ServiceVerb verb) {
    const std::lock_guard lock(m_mutex);
    m_changes.append({name, verb});
    return m_failures.value(failureKey(name, verb));
}
