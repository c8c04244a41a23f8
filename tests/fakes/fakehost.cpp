#include "fakes/fakehost.h"

void FakeHost::requestTimerRefresh() {
    ++m_refreshes;
}
