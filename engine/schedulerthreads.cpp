#include "engine/schedulerthreads.h"

#include <system_error>

RunThreads::~RunThreads() {
    joinAll();
}

bool RunThreads::start(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    reapLocked();
    const quint64 id = ++m_next;
    try {
        // The new thread reports itself finished only after this emplace, under the same lock.
        std::thread thread([this, id, work = std::move(work)] {
            work();
            std::lock_guard done(m_mutex);
            m_finished.push_back(id);
        });
        m_threads.emplace(id, std::move(thread));
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

void RunThreads::joinAll() {
    for (;;) {
        std::unordered_map<quint64, std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            if (m_threads.empty()) {
                m_finished.clear();
                return;
            }
            threads.swap(m_threads);
        }
        for (auto &[id, thread] : threads)
            thread.join();
    }
}

std::size_t RunThreads::count() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void RunThreads::reapLocked() {
    for (const quint64 id : m_finished) {
        const auto it = m_threads.find(id);
        if (it == m_threads.end())
            continue;
        it->second.join();
        m_threads.erase(it);
    }
    m_finished.clear();
}
