#include "fakes/fakehost.h"

void FakeHost::requestTimerRefresh() {
    ++m_refreshes;
}

void FakeHost::reportLateRuns(const QList<LateRun> &runs) {
    std::lock_guard lock(m_mutex);
    m_lateReports.append(runs);
}

QList<QList<LateRun>> FakeHost::lateReports() const {
    std::lock_guard lock(m_mutex);
    return m_lateReports;
}
