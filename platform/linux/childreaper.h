#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <unordered_map>

#include <pthread.h>
#include <sys/types.h>

// The one thread that waits for the ends of the children nobody waits for (batch lines,
// detached programs): every child's pidfd in one epoll set, however many run at once.
class ChildReaper {
public:
    // Returns 0 to let the reaper's thread start, or the errno it should fail with (a test seam
    // for refused threads).
    using StartGate = std::function<int()>;
    using Ended = std::function<void(int status)>;

    explicit ChildReaper(StartGate gate = {});
    ~ChildReaper();
    ChildReaper(const ChildReaper &) = delete;
    ChildReaper &operator=(const ChildReaper &) = delete;

    // The program's reaper; it lives as long as the program.
    static ChildReaper &shared();

    // Takes the pidfd of a child not yet reaped; ended, when given, is called once from the
    // reaper's thread with its exit status (-1 for a signal). Empty text, or why it cannot be
    // watched: the caller still owns pidfd then.
    QString watch(pid_t pid, int pidfd, Ended ended);

    // Children watched and not yet ended.
    int watching() const;

    // From now on children are still reaped but no callback is called; returns once the one
    // in progress has returned. The program's reaper does this when the program exits, so no
    // callback meets what exit has already destroyed.
    void quiesce();

private:
    struct Watch {
        pid_t pid;
        Ended ended;
    };
    QString startLocked();
    static void *threadMain(void *self);
    void loop();

    const StartGate m_gate;
    mutable std::mutex m_mutex;
    std::unordered_map<int, Watch> m_watches; // by pidfd
    int m_epoll = -1;
    int m_wake = -1;
    pthread_t m_thread{};
    bool m_running = false;
    bool m_quiet = false;
    bool m_calling = false;
    std::condition_variable m_called;
};
