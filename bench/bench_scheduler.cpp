// Firing lateness, idle threads and resident memory of the scheduler on the real clock.
//   bench_scheduler --benchmark_counters_tabular=true
// Lateness is measured from a timer's deadline to the moment its action starts on its own
// thread, so it includes reading the task row; the action itself does nothing.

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
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <time.h>

namespace {

qint64 boottimeUs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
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

class NoHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
};

// Notes when each task's action started.
class StampingExecutor : public ActionExecutor {
public:
    explicit StampingExecutor(int expected) : m_expected(expected) {}

    ActionResult executeCommand(int, const QStringList &, const QString &, qint64 taskId) override {
        const qint64 now = boottimeUs();
        {
            std::lock_guard lock(m_mutex);
            m_started.insert(taskId, now);
        }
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

private:
    const qsizetype m_expected;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<qint64, qint64> m_started;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

// range(0) timers, the first due range(1) ms after arming, spread evenly over range(2) ms.
void BM_SchedulerFiring(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    const double firstMs = static_cast<double>(state.range(1));
    const double spreadMs = static_cast<double>(state.range(2));

    // tmpfs keeps the log writes of the runs from measuring the disk instead of the scheduler.
    QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm"))
                          ? QStringLiteral("/dev/shm/bench_scheduler-XXXXXX")
                          : QString());
    diag::setFileEnabled(false);
    programfolder::setFolders(dir.path(), dir.path());
    createTables();
    setDatabFromSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                   "n WHERE i < ?) INSERT INTO task (name, parent, type, "
                                   "start_time, period, timec, after_time, status) SELECT 'b' || "
                                   "i, 0, 13, 0, 0, 1, 0, 1 FROM n"),
                    {count}, DB_TASK);

    std::vector<double> lateness;
    for (auto _ : state) {
        StampingExecutor executor(count);
        NoHost host;
        const long rssBefore = procStatus("VmRSS");
        Scheduler scheduler(systemClock(), executor, host);

        QList<ArmRequest> requests;
        for (int i = 0; i < count; ++i)
            requests.append({i + 1, (firstMs + spreadMs * i / count) / 1000.0, 1,
                             QStringLiteral(",%1,").arg(i + 1)});
        scheduler.taskMain(requests);
        QHash<qint64, qint64> deadlineMs;
        for (const RunningEntry &e : scheduler.snapshot())
            deadlineMs.insert(e.taskId, e.deadlineMs);

        state.counters["idle_threads"] = static_cast<double>(procStatus("Threads"));
        state.counters["rss_kb"] = static_cast<double>(procStatus("VmRSS"));
        state.counters["rss_growth_kb"] = static_cast<double>(procStatus("VmRSS") - rssBefore);

        if (!executor.waitAll(std::chrono::seconds(120)))
            state.SkipWithError("not every timer fired");
        scheduler.waitSettled(std::chrono::seconds(60));
        const QHash<qint64, qint64> started = executor.started();
        for (auto it = started.cbegin(); it != started.cend(); ++it)
            lateness.push_back(static_cast<double>(it.value() - deadlineMs.value(it.key()) * 1000) /
                               1000.0);
    }
    programfolder::setFolders(QString(), QString());

    state.counters["late_p50_ms"] = percentile(lateness, 0.50);
    state.counters["late_p99_ms"] = percentile(lateness, 0.99);
    state.counters["late_max_ms"] = percentile(lateness, 1.0);
    state.counters["fired"] = static_cast<double>(lateness.size());
}

} // namespace

BENCHMARK(BM_SchedulerFiring)
    ->Name("due_1000_within_1s")
    ->Args({1000, 1000, 1000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedulerFiring)
    ->Name("armed_10000")
    ->Args({10000, 2000, 10000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
