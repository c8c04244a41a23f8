// Copying a tree of 10,000 small files with the copy kind, against `cp -r` on the same tree in
// the same run.
//   bench_fileops --benchmark_counters_tabular=true
// The copy kind should stay within 1.5 times the time of cp -r: the "ratio" counter.

#include "kinds/files/filesactions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int FOLDERS = 100;
constexpr int FILES_PER_FOLDER = 100;

// The tree, built once: 100 folders of 100 files of 200 to 2,000 bytes.
const QString &sourceTree() {
    static QTemporaryDir dir;
    static const QString tree = [] {
        const QString root = dir.path() + QStringLiteral("/tree");
        for (int d = 0; d < FOLDERS; ++d) {
            const QString folder = root + QStringLiteral("/d%1").arg(d);
            QDir().mkpath(folder);
            for (int f = 0; f < FILES_PER_FOLDER; ++f) {
                QFile file(folder + QStringLiteral("/f%1.txt").arg(f));
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray(200 + (d * 31 + f * 17) % 1800, char('a' + f % 26)));
            }
        }
        return root;
    }();
    return tree;
}

template <class Copy> void measure(benchmark::State &state, Copy copy) {
    const QString source = sourceTree();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        if (!copy(source, target.path())) {
            state.SkipWithError("the copy failed");
            break;
        }
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    state.counters["files"] = FOLDERS * FILES_PER_FOLDER;
}

void BM_CopyKindTree(benchmark::State &state) {
    measure(state, [](const QString &source, const QString &target) {
        return copyFiles({source}, {target}).ok();
    });
}

void BM_CpRTree(benchmark::State &state) {
    measure(state, [](const QString &source, const QString &target) {
        return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), source, target}) == 0;
    });
}

// Both on fresh targets in each iteration, in turn, so that both meet the same cache and disk;
// "ratio" is the copy kind's time over cp -r's.
void BM_CopyKindOverCpR(benchmark::State &state) {
    const QString source = sourceTree();
    double kindSeconds = 0;
    double cpSeconds = 0;
    const auto timed = [](auto &&fn) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = fn();
        return ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                  : -1.0;
    };
    for (auto _ : state) {
        QTemporaryDir a, b;
        const double cp = timed([&] {
            return QProcess::execute(QStringLiteral("cp"),
                                     {QStringLiteral("-r"), source, a.path()}) == 0;
        });
        const double kind = timed([&] { return copyFiles({source}, {b.path()}).ok(); });
        if (cp < 0 || kind < 0) {
            state.SkipWithError("a copy failed");
            break;
        }
        cpSeconds += cp;
        kindSeconds += kind;
        state.SetIterationTime(kind);
    }
    state.counters["cp_ms"] =
        benchmark::Counter(cpSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = cpSeconds > 0 ? kindSeconds / cpSeconds : 0;
}

} // namespace

BENCHMARK(BM_CopyKindOverCpR)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_CpRTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CopyKindTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
