// The screenshot kind's next free file number with 0, 1,000, 10,000 and 100,000 earlier shots
// in the folder (on tmpfs where there is one): the first shot of the pattern, which reads the
// folder once, and the mean of the next thousand shots. Each shot reserves its file by creating
// it, as the kind does. The reference is one shot found by trying every number from 1 with an
// exclusive creation, in the same folder.
//   bench_shotnumbers --benchmark_counters_tabular=true

#include "kinds/screenshot/screenshotactions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

double tryEachNumberMs(const QDir &dir) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 n = 1;; ++n) {
        QFile file(dir.filePath(QStringLiteral("截图%1.png").arg(n)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            file.remove();
            return ms;
        }
    }
}

void BM_ShotNumbers(benchmark::State &state) {
    const int earlier = static_cast<int>(state.range(0));
    constexpr int SHOTS = 1000;
    for (auto _ : state) {
        QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm"))
                              ? QStringLiteral("/dev/shm/bench_shotnumbers-XXXXXX")
                              : QString());
        for (int i = 1; i <= earlier; ++i) {
            QFile f(dir.filePath(QStringLiteral("截图%1.png").arg(i)));
            f.open(QIODevice::WriteOnly);
        }
        const QString pattern = dir.filePath(QStringLiteral("截图#.png"));
        QString error;
        QElapsedTimer clock;
        clock.start();
        const QString first = reserveShotFile(pattern, &error);
        const double firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        QString last;
        for (int i = 0; i < SHOTS; ++i)
            last = reserveShotFile(pattern, &error);
        const double meanMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / SHOTS;
        if (!error.isEmpty() ||
            last != dir.filePath(QStringLiteral("截图%1.png").arg(earlier + 1 + SHOTS)))
            state.SkipWithError("a shot did not get the next number");
        state.counters["first_shot_ms"] = firstMs;
        state.counters["per_shot_ms"] = meanMs;
        const double reference = tryEachNumberMs(QDir(dir.path()));
        state.counters["reference_ms"] = reference;
        state.counters["ratio"] = meanMs / reference;
        (void)first;
    }
}

} // namespace

BENCHMARK(BM_ShotNumbers)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
