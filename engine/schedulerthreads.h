#pragma once

#include <QtGlobal>

#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

// The threads of the runs in progress. A finished thread is joined when the next one starts or at
// joinAll(), so no thread outlives its owner and finished ones do not pile up.
class RunThreads {
public:
    RunThreads() = default;
    ~RunThreads();
    RunThreads(const RunThreads &) = delete;
    RunThreads &operator=(const RunThreads &) = delete;

    // False when the system refused another thread; work then never runs.
    bool start(std::function<void()> work);
    // Joins every thread, including those started meanwhile by the ones being joined.
    void joinAll();
    // Threads started and not yet joined.
    std::size_t count() const;

private:
    void reapLocked();

    mutable std::mutex m_mutex;
    std::unordered_map<quint64, std::thread> m_threads;
    std::vector<quint64> m_finished;
    quint64 m_next = 0;
};
