#include "engine/timerqueue.h"

#include <algorithm>
#include <vector>

TimerQueue::TimerQueue(const Clock &clock, std::function<void()> afterDispatch)
    : m_clock(clock), m_waiter(clock.makeWaiter()), m_afterDispatch(std::move(afterDispatch)) {
    m_thread = std::thread([this] { run(); });
}

TimerQueue::~TimerQueue() {
    stop();
}

void TimerQueue::arm(quint64 id, qint64 deadlineNs, Callback callback) {
    bool earliest = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_keys.count(id))
            return;
        const Key key{deadlineNs, ++m_sequence};
        m_timers.emplace(key, Timer{id, std::move(callback)});
        m_keys.emplace(id, key);
        earliest = m_timers.begin()->first == key;
    }
    // Only a new earliest deadline shortens the current sleep.
    if (earliest)
        m_waiter->wake();
}

bool TimerQueue::cancel(quint64 id) {
    std::lock_guard lock(m_mutex);
    const auto it = m_keys.find(id);
    if (it == m_keys.end())
        return false;
    m_timers.erase(it->second);
    m_keys.erase(it);
    return true;
}

bool TimerQueue::isIdleAt(qint64 nowNs) const {
    std::lock_guard lock(m_mutex);
    return m_dispatching == 0 && (m_timers.empty() || m_timers.begin()->first.first > nowNs);
}

std::size_t TimerQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_timers.size();
}

void TimerQueue::stop() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
        m_timers.clear();
        m_keys.clear();
    }
    m_waiter->wake();
    if (m_thread.joinable())
        m_thread.join();
}

void TimerQueue::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const qint64 now = m_clock.elapsedNs();
        std::vector<Callback> due;
        while (!m_timers.empty() && m_timers.begin()->first.first <= now) {
            auto node = m_timers.extract(m_timers.begin());
            m_keys.erase(node.mapped().id);
            due.push_back(std::move(node.mapped().callback));
        }
        if (!due.empty()) {
            ++m_dispatching;
            lock.unlock();
            for (Callback &callback : due)
                callback();
            lock.lock();
            --m_dispatching;
            lock.unlock();
            if (m_afterDispatch)
                m_afterDispatch();
            lock.lock();
            continue;
        }
        const qint64 until = m_timers.empty()
                                 ? now + MAX_WAIT_NS
                                 : std::min(m_timers.begin()->first.first, now + MAX_WAIT_NS);
        lock.unlock();
        m_waiter->waitUntilNs(until);
        lock.lock();
    }
}
