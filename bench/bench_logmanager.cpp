// Time to show one page of the run log in the log manager, with 1,000,000 rows in the log:
// the first (newest) page and the last (oldest) one. Each iteration counts the log, reads the
// page and fills the table, as the refresh button does.
//   QT_QPA_PLATFORM=offscreen bench_logmanager --benchmark_counters_tabular=true

#include "core/database.h"
#include "core/diag.h"
#include "core/programfolder.h"
#include "dialogs/logmanager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 INT_ROWS = 1000000;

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
        // Opening makes the time index once, outside the measured part.
        window = std::make_unique<logManager>(nullptr, 8);
    }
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
}

void BM_RunLogFirstPage(benchmark::State &state) {
    showPage(state, 1);
}
void BM_RunLogLastPage(benchmark::State &state) {
    showPage(state, lastLogPage(INT_ROWS));
}

BENCHMARK(BM_RunLogFirstPage)->Unit(benchmark::kMillisecond);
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
