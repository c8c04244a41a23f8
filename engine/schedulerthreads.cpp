#include "engine/schedulerthreads.h"

#include <algorithm>
#include <system_error>

namespace {

int cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool startThread(std::thread &thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

} // namespace

int RunPool::defaultBound() {
    return std::max(4, 3 * cores());
}

RunPool::RunPool(RunPoolLimits limits, Starter starter)
    : m_starter(starter ? std::move(starter) : Starter(startThread)) {
    m_bound = limits.bound > 0 ? limits.bound : defaultBound();
    m_kept = std::clamp(limits.prestarted, 0, m_bound);
    m_idleEnd = limits.idleEnd > std::chrono::milliseconds(0) ? limits.idleEnd : DEFAULT_IDLE_END;
    std::unique_lock lock(m_mutex);
    for (int i = 0; i < m_kept; ++i)
        growLocked(lock);
}

RunPool::~RunPool() {
    stop();
}

bool RunPool::submit(Job job) {
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return false;
    m_queue.push_back(std::move(job));
    if (mayGrowLocked())
        growLocked(lock);
    m_wake.notify_one();
    return true;
}

bool RunPool::starved() const {
    std::lock_guard lock(m_mutex);
    return !m_queue.empty() && m_workers == 0 && !m_stopping;
}

void RunPool::retryStart() {
    std::unique_lock lock(m_mutex);
    if (mayGrowLocked())
        growLocked(lock);
}

void RunPool::beginAnswerWait() {
    std::unique_lock lock(m_mutex);
    ++m_answerWaits;
    if (mayGrowLocked())
        growLocked(lock);
}

void RunPool::endAnswerWait() {
    std::lock_guard lock(m_mutex);
    --m_answerWaits;
    // A worker beyond the bound ends once it is idle.
    m_wake.notify_all();
}

bool RunPool::mayGrowLocked() const {
    const int idle = m_workers - m_busy;
    return !m_stopping && m_queue.size() > static_cast<std::size_t>(std::max(0, idle)) &&
           m_workers < m_bound + m_answerWaits;
}

void RunPool::growLocked(std::unique_lock<std::mutex> &lock) {
    std::vector<std::thread> done;
    reapLocked(done);
    const quint64 id = ++m_nextId;
    std::thread thread;
    // The new worker waits for this lock, so it is counted and listed before it looks at the queue.
    if (m_starter(thread, [this, id] { work(id); })) {
        m_threads.emplace(id, std::move(thread));
        ++m_workers;
        m_peak = std::max(m_peak, m_workers);
    } else {
        ++m_refused;
    }
    lock.unlock();
    for (std::thread &t : done)
        t.join();
    lock.lock();
}

void RunPool::reapLocked(std::vector<std::thread> &out) {
    for (const quint64 id : m_finished) {
        const auto it = m_threads.find(id);
        if (it == m_threads.end())
            continue;
        out.push_back(std::move(it->second));
        m_threads.erase(it);
    }
    m_finished.clear();
}

void RunPool::work(quint64 id) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto excess = [this] {
            return m_workers - m_busy > 0 && m_workers > m_bound + m_answerWaits;
        };
        const auto called = [&] { return !m_queue.empty() || m_stopping || excess(); };
        if (m_workers > m_kept && !m_stopping) {
            // One of the workers started on demand: it ends when it has been idle long enough.
            if (!m_wake.wait_for(lock, m_idleEnd, called) && m_workers > m_kept)
                break;
        } else {
            m_wake.wait(lock, called);
        }
        if (m_queue.empty()) {
            if (!m_stopping && !excess())
                continue;
            break;
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        // Runs queued behind this one find a worker, if the bound allows another.
        if (mayGrowLocked())
            growLocked(lock);
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        --m_busy;
    }
    --m_workers;
    m_finished.push_back(id);
    m_wake.notify_all();
}

void RunPool::stop() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    for (;;) {
        std::vector<std::thread> done;
        for (auto &[id, thread] : m_threads)
            done.push_back(std::move(thread));
        m_threads.clear();
        m_finished.clear();
        if (done.empty())
            break;
        lock.unlock();
        for (std::thread &t : done)
            t.join();
        lock.lock();
    }
    // Only when the system gave no worker at all: what was handed in still runs, here.
    while (!m_queue.empty()) {
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

RunPool::Stats RunPool::stats() const {
    std::lock_guard lock(m_mutex);
    Stats s;
    s.workers = m_workers;
    s.busy = m_busy;
    s.peakWorkers = m_peak;
    s.bound = m_bound;
    s.answerWaits = m_answerWaits;
    s.queued = m_queue.size();
    s.refusedStarts = m_refused;
    return s;
}
