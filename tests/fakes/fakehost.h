#pragma once

#include "core/guihost.h"

#include <QList>

#include <atomic>
#include <mutex>

// Stands in for the GUI thread and counts what is asked of it.
class FakeHost : public GuiHost {
public:
    void requestTimerRefresh() override;

    int refreshCount() const { return m_refreshes; }

    // Each report of late runs, as told.
    void reportLateRuns(const QList<LateRun> &runs) override;
    QList<QList<LateRun>> lateReports() const;

private:
    std::atomic<int> m_refreshes{0};
    mutable std::mutex m_mutex;
    QList<QList<LateRun>> m_lateReports;
};
