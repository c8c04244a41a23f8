// Time to show one page of the run log in the log manager, with 10,000,000 rows in the log:
// the first (newest) page, the middle one and the last (oldest) one. Each iteration reads the
// page and fills the table, as the refresh button does. Before that, the first opening of the
// window makes the time index and the positions on a thread of its own: how long that takes and
// the longest the GUI thread went without serving its events meanwhile (a 1 ms timer's gaps).
//   QT_QPA_PLATFORM=offscreen bench_logmanager --benchmark_counters_tabular=true

#include "core/database.h"
#include "core/diag.h"
#include "core/programfolder.h"
#include "dialogs/logmanager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 INT_ROWS = 10000000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<logManager> window;

    Fixture() {
        programfolder::setFolders(dir.path(), dir.path());
        // The kind icons from the build's images folder.
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                    QDir(dir.path()).filePath(QStringLiteral("images")));
        createTables();
        // One statement writes all rows.
        setDatabFromSQL(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < ?) INSERT INTO logs (task_id, task_type, name, time, "
                           "status) SELECT i % 500, i % 51, '任务' || i, 1700000000 + i * 0.5, "
                           "i % 2 FROM n"),
            {INT_ROWS}, DB_LOGS);
        QElapsedTimer clock;
        clock.start();
        // The opening itself holds the GUI thread too.
        window = std::make_unique<logManager>(nullptr, 8);
        qint64 last = clock.elapsed();
        stallMs = last;
        QTimer tick;
        tick.callOnTimeout([&] {
            const qint64 now = clock.elapsed();
            stallMs = std::max(stallMs, now - last);
            last = now;
        });
        tick.start(1);
        while (!window->isReady())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        stallMs = std::max(stallMs, clock.elapsed() - last);
        readyMs = clock.elapsed();
    }
    qint64 stallMs = 0; // the longest the GUI thread served no event while the index was made
    qint64 readyMs = 0;
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void showPage(benchmark::State &state, qint64 page) {
    Fixture &f = fixture();
    QLineEdit *entry = f.window->pageEntry(LogTable::Run);
    QToolButton *refresh = f.window->button(LogTable::Run, logManager::Button::Refresh);
    for (auto _ : state) {
        entry->setText(QString::number(page));
        refresh->click();
    }
    const QTreeWidget *table = f.window->table(LogTable::Run);
    state.counters["rows_shown"] = table->topLevelItemCount();
    state.counters["first_row_id"] = static_cast<double>(logManager::rowId(table, 0));
    state.counters["index_build_ms"] = static_cast<double>(f.readyMs);
    state.counters["gui_stall_max_ms"] = static_cast<double>(f.stallMs);
}

void BM_RunLogFirstPage(benchmark::State &state) {
    showPage(state, 1);
}
void BM_RunLogMiddlePage(benchmark::State &state) {
    showPage(state, lastLogPage(INT_ROWS) / 2);
}
void BM_RunLogLastPage(benchmark::State &state) {
    showPage(state, lastLogPage(INT_ROWS));
}

BENCHMARK(BM_RunLogFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLogMiddlePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLogLastPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    diag::setFileEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
