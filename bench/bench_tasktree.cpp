// Time to open the task tree overview of a main task whose tree holds 2,000 tasks in 8 levels
// (the main task and seven levels of sub-tasks, message parents among them): one query, the
// lines drawn, the window shown. It should stay within 300 ms.
//   QT_QPA_PLATFORM=offscreen bench_tasktree --benchmark_counters_tabular=true

#include "core/catalogue.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "core/taskstore.h"
#include "dialogs/tasktree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int LEVEL_SIZES[] = {1, 4, 16, 64, 256, 500, 600, 559}; // 2,000 in all

struct Fixture {
    QTemporaryDir dir;
    qint64 mainId = 0;
    int tasks = 0;

    Fixture() {
        programfolder::setFolders(dir.path(), dir.path());
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                    QDir(dir.path()).filePath(QStringLiteral("images")));
        createTables();
        QList<qint64> previous;
        for (int level = 0; level < static_cast<int>(std::size(LEVEL_SIZES)); ++level) {
            QList<qint64> current;
            for (int i = 0; i < LEVEL_SIZES[level]; ++i) {
                const qint64 parent = previous.isEmpty() ? 0 : previous[i % previous.size()];
                const int kind = i % 3 == 0 ? kinds::MessageYesNo : kinds::OpenFile;
                const TaskValues v = {QStringLiteral("任务%1-%2").arg(level).arg(i),
                                      parent,
                                      kind,
                                      QStringLiteral("第%1层的任务").arg(level),
                                      parent == 0 ? 1767225600.0 : 0.0,
                                      0,
                                      1,
                                      (i * 7) % 120,
                                      i % 2 == 0 ? QStringLiteral("yes") : QString(),
                                      QString(),
                                      QString(),
                                      i % 5 == 0 ? 0 : 1,
                                      QStringLiteral("c"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString()};
                qint64 id = 0;
                if (!createTask(v, &id))
                    std::fprintf(stderr, "task %d-%d not stored\n", level, i);
                current << id;
                ++tasks;
            }
            if (level == 0)
                mainId = current.first();
            previous = current;
        }
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_OpenTaskTree(benchmark::State &state) {
    Fixture &f = fixture();
    qsizetype lines = 0;
    for (auto _ : state) {
        showTaskTree window(nullptr, f.mainId);
        window.show();
        QCoreApplication::processEvents();
        lines = window.lines().lines.size();
    }
    state.counters["tasks"] = f.tasks;
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_OpenTaskTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
