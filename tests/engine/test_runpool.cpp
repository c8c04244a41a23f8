#include "engine/schedulerthreads.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <atomic>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// Jobs that stay inside until the test lets them go.
class Gate {
public:
    RunPool::Job job() {
        return [this] {
            std::unique_lock lock(m_mutex);
            ++m_inside;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            --m_inside;
            ++m_done;
        };
    }
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    int inside() {
        std::lock_guard lock(m_mutex);
        return m_inside;
    }
    int done() {
        std::lock_guard lock(m_mutex);
        return m_done;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_inside = 0;
    int m_done = 0;
};

} // namespace

// An idle pool keeps its first workers only; busy runs start more on demand, up to the bound,
// and those end once idle, also after a second round of work.
TEST(RunPoolTest, WorkersBeyondTheFirstStartOnDemandAndEndWhenIdle) {
    RunPool pool({.prestarted = 1, .bound = 4, .idleEnd = 20ms});
    EXPECT_EQ(pool.stats().workers, 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Gate gate;
        const auto opened = qScopeGuard([&] { gate.open(); });
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(pool.submit(gate.job()));
        ASSERT_TRUE(waitFor([&] { return gate.inside() == 4; }));
        EXPECT_EQ(pool.stats().workers, 4);
        EXPECT_EQ(pool.stats().queued, 2u);
        gate.open();
        ASSERT_TRUE(waitFor([&] { return gate.done() == 6; }));
        EXPECT_TRUE(waitFor([&] { return pool.stats().workers == 1; }))
            << pool.stats().workers << " workers left";
    }
    EXPECT_EQ(pool.stats().peakWorkers, 4);
}

// The idle wait of a worker started on demand does not lose a job handed in meanwhile, and the
// kept worker never ends however long it idles.
TEST(RunPoolTest, AWorkerNearItsIdleEndStillTakesWorkAndTheKeptOneStays) {
    RunPool pool({.prestarted = 2, .bound = 3, .idleEnd = 1ms});
    std::atomic<int> ran{0};
    for (int i = 1; i <= 200; ++i) {
        ASSERT_TRUE(pool.submit([&] { ++ran; }));
        // Now and then the extra worker is let go, so later jobs meet workers ending.
        if (i % 20 == 0) {
            ASSERT_TRUE(waitFor([&] { return ran.load() == i && pool.stats().workers == 2; }));
        }
    }
    ASSERT_TRUE(waitFor([&] { return ran.load() == 200; }));
    EXPECT_TRUE(waitFor([&] { return pool.stats().workers == 2; }));
    EXPECT_EQ(pool.stats().queued, 0u);
}
