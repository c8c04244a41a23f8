#pragma once

#include "core/guihost.h"

#include <atomic>

// Stands in for the GUI thread and counts what is asked of it.
class FakeHost : public GuiHost {
public:
    void requestTimerRefresh() override;

    int refreshCount() const { return m_refreshes; }

private:
    std::atomic<int> m_refreshes{0};
};
