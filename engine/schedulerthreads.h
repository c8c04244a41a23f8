#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

struct RunPoolLimits {
    int prestarted = 0; // workers started ahead and kept while idle; the others come on demand
    int bound = 0;      // 0: three per core; raised by one for each run waiting on an answer
    // A worker beyond the prestarted ones ends once it has had nothing to do for this long.
    std::chrono::milliseconds idleEnd{0}; // 0: ten seconds
};

// The workers that carry out runs: threads started on demand up to a bound (and any kept ones
// started ahead), fed from one queue in the order the runs were handed in; those beyond the kept
// ones end when idle, so an idle program keeps no thread for runs. A run is never dropped: one
// that finds no worker waits in the queue, also when the system refuses another thread (the
// owner then calls retryStart() until starved() is false). While a run waits on an answer from
// the user, one more worker may be started, so such runs never hold back the others.
class RunPool {
public:
    using Job = std::function<void()>;
    // Starts a thread that runs body; false when the system refuses one.
    using Starter = std::function<bool(std::thread &thread, std::function<void()> body)>;

    explicit RunPool(RunPoolLimits limits = {}, Starter starter = {});
    ~RunPool();
    RunPool(const RunPool &) = delete;
    RunPool &operator=(const RunPool &) = delete;

    // False, without running it, once stop() has begun.
    bool submit(Job job);

    // Jobs wait and no worker is there to take them: the system refused the thread.
    bool starved() const;
    // Tries again to start a worker for the jobs that wait.
    void retryStart();

    // Called by a job on its worker around a wait for the user's answer.
    void beginAnswerWait();
    void endAnswerWait();

    // Runs what is queued, then ends and joins every worker; later jobs are ignored.
    void stop();

    struct Stats {
        int workers = 0; // threads alive
        int busy = 0;    // workers inside a job
        int peakWorkers = 0;
        int bound = 0; // without the raise for answer waits
        int answerWaits = 0;
        std::size_t queued = 0;
        qint64 refusedStarts = 0; // threads the system would not give
    };
    Stats stats() const;

    static int defaultBound();
    static constexpr std::chrono::milliseconds DEFAULT_IDLE_END{10000};

private:
    void work(quint64 id);
    bool mayGrowLocked() const;
    void growLocked(std::unique_lock<std::mutex> &lock);
    void reapLocked(std::vector<std::thread> &out);

    const Starter m_starter;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::unordered_map<quint64, std::thread> m_threads;
    std::vector<quint64> m_finished;
    quint64 m_nextId = 0;
    int m_bound = 0;
    int m_kept = 0; // workers kept while idle
    std::chrono::milliseconds m_idleEnd;
    int m_workers = 0; // started or starting, not yet finished
    int m_busy = 0;
    int m_peak = 0;
    int m_answerWaits = 0;
    qint64 m_refused = 0;
    bool m_stopping = false;
};
