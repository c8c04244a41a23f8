// Copying a tree of 10,000 small files with the copy kind, against `cp -r` on the same tree in
// the same run.
//   bench_fileops --benchmark_counters_tabular=true
// The copy kind should stay within 1.5 times the time of cp -r.

#include "kinds/files/filesactions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_CpRTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CopyKindTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
