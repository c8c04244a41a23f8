// Firing lateness, threads and drain time of the scheduler on the real clock.
//   bench_scheduler --benchmark_counters_tabular=true
// Lateness of the timers is measured from the instant each run asked for to the moment its action
// starts on its worker; a start before that instant counts as early. The lateness runs are main
// tasks with start times on the wall clock, so their instants are wall-clock ones (CLOCK_REALTIME
// read at the action's start); the burst uses delays on the elapsed clock. The floor is an
// absolute clock_nanosleep on CLOCK_BOOTTIME to the same kind of instants at 1 ns timer slack
// (the scheduler's timerfd has none), measured on its own thread in the same run, under the same
// load.
// Under a memory limit (the threads a run used to get are refused):
//   bash -c 'ulimit -v 4194304; exec bench_scheduler --benchmark_filter="burst|probe"'

#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/guihost.h"
#include "core/programfolder.h"
#include "engine/actionexecutor.h"
#include "engine/scheduler.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <time.h>

namespace {

qint64 readNs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 boottimeNs() {
    return readNs(CLOCK_BOOTTIME);
}

// A field of /proc/self/status, such as Threads or VmRSS (in kB).
long procStatus(const char *field) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

class NoHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
};

// Notes when each task's action started; the action does nothing else.
class StampingExecutor : public ActionExecutor {
public:
    explicit StampingExecutor(int expected) : m_expected(expected) { m_started.reserve(expected); }

    ActionResult executeCommand(int, const QStringList &, const QString &, qint64 taskId) override {
        const qint64 now = boottimeNs();
        const qint64 wall = readNs(CLOCK_REALTIME);
        bool all = false;
        {
            std::lock_guard lock(m_mutex);
            m_started.insert(taskId, now);
            m_startedWall.insert(taskId, wall);
            all = m_started.size() >= m_expected;
        }
        if (all)
            m_changed.notify_all();
        return ActionResult::success();
    }
    void playBeep(int, int) override {}

    bool waitAll(std::chrono::seconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_started.size() >= m_expected; });
    }
    QHash<qint64, qint64> started() {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    QHash<qint64, qint64> startedWall() {
        std::lock_guard lock(m_mutex);
        return m_startedWall;
    }

private:
    const qsizetype m_expected;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<qint64, qint64> m_started;
    QHash<qint64, qint64> m_startedWall;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

// Threads kept spinning for the whole measurement.
class BusyCpus {
public:
    explicit BusyCpus(int count) {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile quint64 sink = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    sink = sink + 1;
            });
    }
    ~BusyCpus() {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    int count() const { return static_cast<int>(m_threads.size()); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The process's thread count, sampled every millisecond; the peak is what counts.
class ThreadSampler {
public:
    ThreadSampler()
        : m_thread([this] {
              while (!m_stop.load()) {
                  m_peak = std::max(m_peak.load(), procStatus("Threads"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~ThreadSampler() { stop(); }
    long stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_peak;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_peak{0};
    std::thread m_thread;
};

// The kernel's own wake-up: absolute sleeps on CLOCK_BOOTTIME to each instant, in ms late.
std::vector<double> floorLateness(const std::vector<qint64> &instantsNs) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::vector<double> late;
    late.reserve(instantsNs.size());
    for (const qint64 instant : instantsNs) {
        timespec at{};
        at.tv_sec = static_cast<time_t>(instant / 1000000000);
        at.tv_nsec = static_cast<long>(instant % 1000000000);
        while (clock_nanosleep(CLOCK_BOOTTIME, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
        late.push_back(static_cast<double>(boottimeNs() - instant) / 1e6);
    }
    return late;
}

// A folder on tmpfs with count enabled tasks that only record, so the figures measure the
// scheduler rather than the disk.
class BenchHome {
public:
    explicit BenchHome(int count)
        : m_dir(QFile::exists(QStringLiteral("/dev/shm"))
                    ? QStringLiteral("/dev/shm/bench_scheduler-XXXXXX")
                    : QString()) {
        diag::setFileEnabled(false);
        programfolder::setFolders(m_dir.path(), m_dir.path());
        createTables();
        setDatabFromSQL(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO task (name, parent, type, start_time, period, "
                           "timec, after_time, status) SELECT 'b' || i, 0, 13, 0, 0, 1, 0, 1 "
                           "FROM n"),
            {count}, DB_TASK);
        // Start-up makes this index as well; without it every run's read of its sub-tasks scans
        // the whole table.
        setDatabFromSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS task_parent ON task (parent)"),
                        {}, DB_TASK);
    }
    ~BenchHome() { programfolder::setFolders(QString(), QString()); }

private:
    QTemporaryDir m_dir;
};

struct Firing {
    std::vector<double> lateMs;
    int early = 0;
    qsizetype fired = 0;
    double drainedMs = 0; // from the last instant to the last action start
    double settledMs = 0; // from the last instant until every run had returned and logged
    RunPool::Stats workers;
};

// Arms one timer per delay (seconds) and waits until all have fired and settled. With a wall
// start, each is a main task due at that wall-clock moment (ns) plus its delay, and its lateness
// is taken on the wall clock.
Firing fireAll(const std::vector<double> &delays, benchmark::State &state,
               std::optional<qint64> wallStartNs = std::nullopt) {
    const int count = static_cast<int>(delays.size());
    StampingExecutor executor(count);
    NoHost host;
    Scheduler scheduler(systemClock(), executor, host);
    QList<ArmRequest> requests;
    requests.reserve(count);
    QHash<qint64, double> requested; // ns, not rounded
    double lastInstant = 0;
    for (int i = 0; i < count; ++i) {
        const double delay = delays[static_cast<std::size_t>(i)];
        ArmRequest request{i + 1, delay, 1, QStringLiteral(",%1,").arg(i + 1)};
        if (wallStartNs) {
            const double instant = static_cast<double>(*wallStartNs) + delay * 1e9;
            request.startTime = instant / 1e9;
            // The start time as stored, rounded up to the nanosecond as the scheduler takes it.
            requested.insert(i + 1, static_cast<double>(wallNsAtOrAfter(*request.startTime)));
            lastInstant = std::max(lastInstant, instant);
        }
        requests.append(request);
    }
    scheduler.taskMain(requests);
    for (const RunningEntry &e : scheduler.snapshot()) {
        if (wallStartNs)
            break;
        const double instant =
            static_cast<double>(e.armedNs) + delays[static_cast<std::size_t>(e.taskId - 1)] * 1e9;
        requested.insert(e.taskId, instant);
        lastInstant = std::max(lastInstant, instant);
    }
    const bool all = executor.waitAll(std::chrono::seconds(120));
    scheduler.waitSettled(std::chrono::seconds(120));
    const double settled =
        static_cast<double>(readNs(wallStartNs ? CLOCK_REALTIME : CLOCK_BOOTTIME));
    if (!all)
        state.SkipWithError("not every timer fired");

    Firing out;
    const QHash<qint64, qint64> started = wallStartNs ? executor.startedWall() : executor.started();
    double lastStart = 0;
    for (auto it = started.cbegin(); it != started.cend(); ++it) {
        const double late = static_cast<double>(it.value()) - requested.value(it.key());
        out.lateMs.push_back(late / 1e6);
        if (late < 0)
            ++out.early;
        lastStart = std::max(lastStart, static_cast<double>(it.value()));
    }
    out.fired = started.size();
    out.drainedMs = (lastStart - lastInstant) / 1e6;
    out.settledMs = (settled - lastInstant) / 1e6;
    out.workers = scheduler.workerStats();
    return out;
}

void report(benchmark::State &state, const Firing &ours, const std::vector<double> &floor,
            long peakThreads, int helperThreads) {
    const double p99 = percentile(ours.lateMs, 0.99);
    const double floorP99 = percentile(floor, 0.99);
    state.counters["late_p50_ms"] = percentile(ours.lateMs, 0.50);
    state.counters["late_p99_ms"] = p99;
    state.counters["late_max_ms"] = percentile(ours.lateMs, 1.0);
    state.counters["early"] = ours.early;
    state.counters["fired"] = static_cast<double>(ours.fired);
    if (!floor.empty()) {
        state.counters["floor_p50_ms"] = percentile(floor, 0.50);
        state.counters["floor_p99_ms"] = floorP99;
        state.counters["floor_max_ms"] = percentile(floor, 1.0);
        state.counters["p99_ratio"] = floorP99 > 0 ? p99 / floorP99 : 0;
        state.counters["p99_over_floor_ms"] = p99 - floorP99;
    }
    state.counters["workers_peak"] = ours.workers.peakWorkers;
    state.counters["workers_bound"] = ours.workers.bound;
    state.counters["refused_threads"] = static_cast<double>(ours.workers.refusedStarts);
    // The benchmark's own threads (main, sampler, floor, busy CPUs) are not the scheduler's.
    state.counters["threads_peak"] = static_cast<double>(peakThreads - helperThreads);
    state.counters["threads_peak_process"] = static_cast<double>(peakThreads);
    state.counters["threads_limit"] = 4 * cores();
    state.counters["rss_kb"] = static_cast<double>(procStatus("VmRSS"));
}

// range(0) timers, the first due range(1) ms after arming, spread evenly over range(2) ms, with
// range(3) CPUs kept busy; the floor sleeps to as many instants over the same time.
void BM_Lateness(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    const double firstMs = static_cast<double>(state.range(1));
    const double spreadMs = static_cast<double>(state.range(2));
    const BenchHome home(count);
    for (auto _ : state) {
        BusyCpus busy(static_cast<int>(state.range(3)));
        ThreadSampler sampler;
        std::vector<double> delays;
        std::vector<qint64> floorInstants;
        const qint64 wallStart = readNs(CLOCK_REALTIME);
        const qint64 start = boottimeNs();
        for (int i = 0; i < count; ++i) {
            const double ms = firstMs + spreadMs * i / count;
            delays.push_back(ms / 1000.0);
            // Half a spacing apart from the runs, so the two never wake on the same tick.
            floorInstants.push_back(start + static_cast<qint64>((ms + spreadMs / count / 2) * 1e6));
        }
        std::vector<double> floor;
        std::thread floorThread([&] { floor = floorLateness(floorInstants); });
        const Firing ours = fireAll(delays, state, wallStart);
        floorThread.join();
        const long peak = sampler.stop();
        report(state, ours, floor, peak, 3 + busy.count());
    }
}

// range(0) tasks all due at one instant range(1) ms after arming.
void BM_Burst(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    const BenchHome home(count);
    for (auto _ : state) {
        ThreadSampler sampler;
        const std::vector<double> delays(static_cast<std::size_t>(count),
                                         static_cast<double>(state.range(1)) / 1000.0);
        const Firing ours = fireAll(delays, state);
        const long peak = sampler.stop();
        const DbRows logged =
            getDatabFromSQL(QStringLiteral("SELECT count(*) FROM logs"), {}, DB_LOGS);
        state.counters["logged"] = logged.rows.value(0).value(0).toDouble();
        state.counters["dropped"] = static_cast<double>(count - ours.fired);
        state.counters["drained_ms"] = ours.drainedMs;
        state.counters["settled_ms"] = ours.settledMs;
        report(state, ours, {}, peak, 2);
    }
}

// How many of range(0) plain threads the system refuses right now: a thread per run was how
// runs were started before, so this shows what a memory limit does to that.
void BM_ThreadProbe(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable release;
        bool go = false;
        std::vector<std::thread> threads;
        int refused = 0;
        for (int i = 0; i < count; ++i) {
            try {
                threads.emplace_back([&] {
                    std::unique_lock lock(mutex);
                    release.wait(lock, [&] { return go; });
                });
            } catch (const std::system_error &) {
                ++refused;
            }
        }
        {
            std::lock_guard lock(mutex);
            go = true;
        }
        release.notify_all();
        for (std::thread &t : threads)
            t.join();
        state.counters["refused"] = refused;
        state.counters["started"] = static_cast<double>(threads.size());
    }
}

} // namespace

BENCHMARK(BM_Lateness)
    ->Name("lateness_10000_over_10s_quiet")
    ->Args({10000, 1000, 10000, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lateness)
    ->Name("lateness_10000_over_10s_3_cpus_busy")
    ->Args({10000, 1000, 10000, 3})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lateness)
    ->Name("lateness_100000_at_10_per_ms")
    ->Args({100000, 1000, 10000, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Burst)
    ->Name("burst_10000_due_at_once")
    ->Args({10000, 1000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadProbe)
    ->Name("probe_10000_plain_threads")
    ->Args({10000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
