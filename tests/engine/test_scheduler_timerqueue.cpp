#include "core/clock.h"
#include "engine/timerqueue.h"
#include "fakes/manualclock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr qint64 MS = 1000000;

// Collects which timers fired, in order.
class Fired {
public:
    TimerQueue::Callback record(int tag) {
        return [this, tag] {
            {
                std::lock_guard lock(m_mutex);
                m_tags.push_back(tag);
            }
            m_changed.notify_all();
        };
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_tags.size() >= count; });
    }
    std::vector<int> tags() {
        std::lock_guard lock(m_mutex);
        return m_tags;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_tags;
};

} // namespace

TEST(TimerQueue, FiresByDeadlineThenArmingOrderAndHandlesFarDeadlines) {
    ManualClock clock;
    Fired fired; // outlives the queue's thread
    TimerQueue queue(clock);
    const qint64 now = clock.elapsedNs();
    const qint64 farAway = now + 40LL * 86400 * MS; // past the range of a 32-bit timer
    queue.arm(1, farAway, fired.record(1));
    queue.arm(2, now + 2000 * MS, fired.record(2));
    queue.arm(3, now + 1000 * MS, fired.record(3));
    queue.arm(4, now + 1000 * MS, fired.record(4));
    queue.arm(5, now - 500 * MS, fired.record(5)); // already overdue

    ASSERT_TRUE(fired.waitFor(1));
    clock.advanceMs(2000);
    ASSERT_TRUE(fired.waitFor(4));
    EXPECT_EQ(fired.tags(), (std::vector<int>{5, 3, 4, 2}));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_FALSE(queue.isIdleAt(farAway));

    clock.advanceNs(farAway - clock.elapsedNs());
    ASSERT_TRUE(fired.waitFor(5));
    EXPECT_EQ(fired.tags().back(), 1);
}

TEST(TimerQueue, CancelStopsOnlyTimersStillWaiting) {
    ManualClock clock;
    Fired fired; // outlives the queue's thread
    TimerQueue queue(clock);
    const qint64 now = clock.elapsedNs();
    queue.arm(1, now + 1000 * MS, fired.record(1));
    queue.arm(2, now + 1000 * MS, fired.record(2));
    EXPECT_TRUE(queue.cancel(1));
    EXPECT_FALSE(queue.cancel(1));
    clock.advanceMs(1000);
    ASSERT_TRUE(fired.waitFor(1));
    EXPECT_FALSE(queue.cancel(2)); // already fired
    queue.arm(3, now, fired.record(3));
    ASSERT_TRUE(fired.waitFor(2));
    EXPECT_EQ(fired.tags(), (std::vector<int>{2, 3}));
    queue.stop();
    queue.arm(4, now, fired.record(4));
    EXPECT_EQ(queue.size(), 0u);
}

TEST(SystemClockWaiter, WakeCutsALongWaitShortAndIsNotLost) {
    const std::unique_ptr<ClockWaiter> waiter = systemClock().makeWaiter();
    const qint64 inAnHour = systemClock().elapsedMs() + 3600 * 1000;

    // A wake that comes first makes the next wait return at once.
    waiter->wake();
    auto early = std::async(std::launch::async, [&] { waiter->waitUntil(inAnHour); });
    EXPECT_EQ(early.wait_for(5s), std::future_status::ready);

    auto late = std::async(std::launch::async, [&] { waiter->waitUntil(inAnHour); });
    waiter->wake();
    EXPECT_EQ(late.wait_for(5s), std::future_status::ready);

    auto overdue =
        std::async(std::launch::async, [&] { waiter->waitUntil(systemClock().elapsedMs() - 10); });
    EXPECT_EQ(overdue.wait_for(5s), std::future_status::ready);
}
