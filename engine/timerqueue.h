#pragma once

#include "core/clock.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

// One-shot timers on the elapsed clock, all served by a single thread. Deadlines are 64-bit
// nanoseconds, so any delay is fine; a waiting timer costs a map node, not a thread.
// Callbacks run on the timer thread and must return quickly (start a thread for real work).
class TimerQueue {
public:
    using Callback = std::function<void()>;

    // afterDispatch, if set, is called on the timer thread without any lock held after each
    // batch of callbacks.
    explicit TimerQueue(const Clock &clock, std::function<void()> afterDispatch = {});
    ~TimerQueue();
    TimerQueue(const TimerQueue &) = delete;
    TimerQueue &operator=(const TimerQueue &) = delete;

    // Arms timer id (chosen by the caller, unique) for deadlineNs; a deadline in the past fires
    // at once. Timers due together fire in the order they were armed. Ignored after stop().
    void arm(quint64 id, qint64 deadlineNs, Callback callback);
    // True when the timer was still waiting and will now never fire.
    bool cancel(quint64 id);

    // Nothing due at nowNs is waiting or being handed to its callback.
    bool isIdleAt(qint64 nowNs) const;
    std::size_t size() const;

    // Ends the timer thread; waiting timers are dropped.
    void stop();

    // Longest sleep before the thread re-reads the clock.
    static constexpr qint64 MAX_WAIT_NS = 60LL * 1000000000;

private:
    using Key = std::pair<qint64, quint64>; // deadline, then arming order

    void run();

    const Clock &m_clock;
    std::unique_ptr<ClockWaiter> m_waiter;
    mutable std::mutex m_mutex;
    struct Timer {
        quint64 id;
        Callback callback;
    };
    std::map<Key, Timer> m_timers;
    std::unordered_map<quint64, Key> m_keys;
    quint64 m_sequence = 0;
    int m_dispatching = 0;
    bool m_stopping = false;
    const std::function<void()> m_afterDispatch;
    std::thread m_thread;
};
