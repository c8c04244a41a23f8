// Batch lines: what many running lines cost, and how late a line starts after its instant.
//   bench_batchlines --benchmark_counters_tabular=true
// Running: 1,000 lines (each a shell waiting on one pipe) started through the batch action, with
// the threads and address space of the process while they all run, beside the former design (a
// thread per line waiting on its QProcess) measured the same way in the same run.
// Lateness: 300 lines due 100 ms apart through the scheduler on the real clock, from each run's
// instant to the return of its posix_spawn, beside a floor on its own thread that sleeps to
// instants 50 ms off ours with clock_nanosleep at 1 ns timer slack and then posix_spawns the same
// line. Quiet, and with every core but one kept busy; the load average is reported.

#include "core/catalogue.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/diag.h"
#include "core/guihost.h"
#include "core/programfolder.h"
#include "core/taskstore.h"
#include "engine/dispatcher.h"
#include "engine/scheduler.h"
#include "kinds/values/valuesactions.h"
#include "platform/linux/childreaper.h"
#include "platform/linux/linuxcommandrunner.h"
#include "platform/linux/processlimits.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int RUNNING_LINES = 1000;
constexpr int TIMED_LINES = 300;
constexpr qint64 SPACING_NS = 100'000'000;
constexpr qint64 FLOOR_OFFSET_NS = 50'000'000;
const QByteArray TIMED_LINE = "true";

qint64 boottimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

long procStatus(const char *field) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

class NoHost : public GuiHost {
public:
    void requestTimerRefresh() override {}
};

struct BenchHome {
    BenchHome() {
        diag::setFileEnabled(false);
        programfolder::setFolders(m_dir.path(), m_dir.path());
        createTables();
    }
    ~BenchHome() { programfolder::setFolders(QString(), QString()); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Lines that wait on a pipe until it is opened for writing and closed again.
struct Gate {
    explicit Gate(const BenchHome &home) : path(home.file(QStringLiteral("gate"))) {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
    }
    QString line() const { return QStringLiteral("read x < '%1'; exit 0").arg(path); }
    // Lets go the lines waiting now; one that reaches its read later waits for the next call.
    void open() const {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    QString path;
};

void report(benchmark::State &state, long threadsBefore, long vmBefore, long threads, long vm) {
    state.counters["threads"] = static_cast<double>(threads - threadsBefore);
    state.counters["vm_MB"] = static_cast<double>(vm - vmBefore) / 1024.0;
    state.counters["load1"] = loadAverage();
}

// The batch action with the program's runner: one reaper for every line.
void BM_RunningLines_Reaper(benchmark::State &state) {
    processlimits::apply();
    BenchHome home;
    Gate gate(home);
    LinuxCommandRunner runner;
    Services services{&runner};
    for (auto _ : state) {
        const long threadsBefore = procStatus("Threads"), vmBefore = procStatus("VmSize");
        QStringList lines;
        for (int i = 0; i < RUNNING_LINES; ++i)
            lines.append(gate.line());
        const ActionResult r = executeCommands(services, lines.join(QLatin1Char('\n')));
        if (!r.ok())
            state.SkipWithError(qPrintable(r.error));
        while (ChildReaper::shared().watching() < RUNNING_LINES && r.ok())
            std::this_thread::yield();
        report(state, threadsBefore, vmBefore, procStatus("Threads"), procStatus("VmSize"));
        while (ChildReaper::shared().watching() > 0) {
            gate.open();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}
BENCHMARK(BM_RunningLines_Reaper)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The former design: each line watched from a thread of its own that waits on its QProcess.
void BM_RunningLines_ThreadPerLine(benchmark::State &state) {
    BenchHome home;
    Gate gate(home);
    for (auto _ : state) {
        const long threadsBefore = procStatus("Threads"), vmBefore = procStatus("VmSize");
        std::atomic<int> started = 0, ended = 0;
        std::vector<std::thread> watchers;
        watchers.reserve(RUNNING_LINES);
        for (int i = 0; i < RUNNING_LINES; ++i)
            watchers.emplace_back([&] {
                QProcess p;
                p.setProgram(QStringLiteral("/bin/sh"));
                p.setArguments({QStringLiteral("-c"), QStringLiteral("--"), gate.line()});
                p.setProcessChannelMode(QProcess::ForwardedChannels);
                p.setStandardInputFile(QProcess::nullDevice());
                p.start();
                p.waitForStarted(-1);
                ++started;
                p.waitForFinished(-1);
                ++ended;
            });
        while (started < RUNNING_LINES)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        report(state, threadsBefore, vmBefore, procStatus("Threads"), procStatus("VmSize"));
        while (ended < RUNNING_LINES) {
            gate.open();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (std::thread &t : watchers)
            t.join();
    }
}
BENCHMARK(BM_RunningLines_ThreadPerLine)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Records when each line's start returned, for the lateness of ours.
class TimedRunner : public LinuxCommandRunner {
public:
    QString startShellDetached(const QString &line, LineEnded ended) override {
        const qint64 asked = boottimeNs();
        const QString error = LinuxCommandRunner::startShellDetached(line, std::move(ended));
        const qint64 at = boottimeNs();
        std::lock_guard lock(mutex);
        starts.push_back(at);
        spawnTimes.push_back(at - asked);
        return error;
    }
    std::mutex mutex;
    std::vector<qint64> starts;
    // How long the start itself took, of each line.
    std::vector<qint64> spawnTimes;
};

// The floor: an absolute sleep at 1 ns slack to each instant, then posix_spawn of the same line.
std::vector<qint64> floorLateness(qint64 firstNs, int count) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    std::vector<qint64> late;
    char sh[] = "/bin/sh", c[] = "-c";
    QByteArray line = TIMED_LINE;
    char *argv[] = {sh, c, line.data(), nullptr};
    for (int i = 0; i < count; ++i) {
        const qint64 instant = firstNs + i * SPACING_NS;
        timespec ts{static_cast<time_t>(instant / 1'000'000'000),
                    static_cast<long>(instant % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_BOOTTIME, TIMER_ABSTIME, &ts, nullptr) != 0) {
        }
        pid_t pid = 0;
        posix_spawn(&pid, sh, nullptr, nullptr, argv, environ);
        late.push_back(boottimeNs() - instant);
        waitpid(pid, nullptr, 0);
    }
    return late;
}

double percentileMs(std::vector<qint64> v, double p) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return static_cast<double>(v[std::min(at, v.size() - 1)]) / 1e6;
}

// Keeps every core but one busy until stopped.
struct Load {
    explicit Load(int threads) {
        for (int i = 0; i < threads; ++i)
            spinners.emplace_back([this] {
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Load() {
        stop = true;
        for (std::thread &t : spinners)
            t.join();
    }
    std::atomic<bool> stop = false;
    std::vector<std::thread> spinners;
};

void BM_LineStartLateness(benchmark::State &state) {
    processlimits::apply();
    const bool busy = state.range(0) != 0;
    BenchHome home;
    TimedRunner runner;
    Services services{&runner};
    Dispatcher dispatcher(services);
    NoHost host;
    const int spinners =
        busy ? std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1) : 0;
    for (auto _ : state) {
        Scheduler scheduler(systemClock(), dispatcher, host);
        const double wall = systemClock().wallNow();
        for (int i = 0; i < TIMED_LINES; ++i) {
            const QVariantList values = {QStringLiteral("行%1").arg(i),
                                         0,
                                         kinds::BatchCommands,
                                         QString(),
                                         wall + 1.0 + static_cast<double>(i) * 0.1,
                                         0,
                                         1,
                                         0,
                                         QString(),
                                         QString(),
                                         QString(),
                                         1,
                                         QString::fromLatin1(TIMED_LINE),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString()};
            createTask(values);
        }
        Load load(spinners);
        scheduler.startRunTask();
        std::vector<qint64> instants;
        for (const RunningEntry &e : scheduler.snapshot())
            instants.push_back(e.deadlineNs);
        std::sort(instants.begin(), instants.end());
        std::vector<qint64> floor;
        std::thread floorThread(
            [&] { floor = floorLateness(instants.front() + FLOOR_OFFSET_NS, TIMED_LINES); });
        floorThread.join();
        scheduler.waitSettled(std::chrono::seconds(30));
        std::vector<qint64> ours;
        int early = 0;
        {
            std::lock_guard lock(runner.mutex);
            for (std::size_t i = 0; i < std::min(instants.size(), runner.starts.size()); ++i) {
                ours.push_back(runner.starts[i] - instants[i]);
                early += runner.starts[i] < instants[i] ? 1 : 0;
            }
            state.counters["spawn_p50_ms"] = percentileMs(runner.spawnTimes, 0.5);
            runner.starts.clear();
            runner.spawnTimes.clear();
        }
        const double p50 = percentileMs(ours, 0.5), p99 = percentileMs(ours, 0.99);
        const double f50 = percentileMs(floor, 0.5), f99 = percentileMs(floor, 0.99);
        state.counters["lines"] = static_cast<double>(ours.size());
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["floor_p50_ms"] = f50;
        state.counters["floor_p99_ms"] = f99;
        state.counters["p50_ratio"] = f50 > 0 ? p50 / f50 : -1;
        state.counters["p99_ratio"] = f99 > 0 ? p99 / f99 : -1;
        state.counters["early"] = early;
        state.counters["load1"] = loadAverage();
        state.counters["spinners"] = spinners;
        setDatabFromSQL(QStringLiteral("DELETE FROM task"), {}, DB_TASK);
    }
}
BENCHMARK(BM_LineStartLateness)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("busy")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
