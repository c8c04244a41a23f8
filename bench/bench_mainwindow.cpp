// Main window figures, each beside a peer measured in the same run: plain Qt tables filled from
// one bare SQLite query, without the program's code.
//   start-up to the window shown: 10,000 armed tasks (AutoRun) at most 300 ms, 100,000 tasks
//   not armed at most 500 ms;
//   the GUI thread's share of one run firing while 10,000 are armed: at most 5 ms;
//   rebuilding the task tree: 100,000 tasks at most 600 ms.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//   bench_mainwindow --benchmark_counters_tabular=true
#include "app/apphost.h"
#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "engine/actionexecutor.h"
#include "engine/scheduler.h"
#include "peerwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

class IdleExecutor : public ActionExecutor {
public:
    ActionResult executeCommand(int, const QStringList &, const QString &, qint64) override {
        return ActionResult::success();
    }
    void playBeep(int, int) override {}
};

enum class Shape {
    // Each main task with two children, each child with one child; half the main tasks lie in
    // the future, every seventh task is disabled.
    Families,
    // Main tasks only, all enabled and due in an hour or later.
    FutureMains,
};

// A program folder with the given number of tasks.
class Home {
public:
    Home(int tasks, Shape shape) {
        programfolder::setFolders(m_dir.path(), m_dir.path());
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                    QDir(m_dir.path()).filePath(QStringLiteral("images")));
        createTables();
        const QString insert = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO task (id, name, parent, describe, type, command, parameter1, parameter2, "
            "parameter3, object, start_time, after_time, period, timec, result, beep, status, "
            "note) SELECT i, '任务' || i, %1, '任务的描述文字' || i, i % 51, '', '', '', '', '', "
            "%2, i % 90, i % 3 * 60, 1 + i % 4, '', '', %3, '' FROM n");
        const double now = systemClock().wallNow();
        bool ok = true;
        if (shape == Shape::FutureMains) {
            ok = setDatabFromSQL(
                insert.arg(QStringLiteral("0"), QStringLiteral("? + i"), QStringLiteral("1")),
                {1, tasks, now + 3600}, DB_TASK);
        } else {
            const int mains = tasks / 5;
            const int firstChild = mains + 1;
            const int firstGrandchild = 3 * mains + 1;
            const QString status = QStringLiteral("i % 7 <> 0");
            ok = setDatabFromSQL(
                insert.arg(QStringLiteral("0"), QStringLiteral("? + (i - ?) * 60"), status),
                {1, mains, now, mains / 2}, DB_TASK);
            ok = ok && setDatabFromSQL(insert.arg(QStringLiteral("(i - ?) / 2 + 1"),
                                                  QStringLiteral("0"), status),
                                       {firstChild, 3 * mains, firstChild}, DB_TASK);
            ok = ok && setDatabFromSQL(
                           insert.arg(QStringLiteral("i - ?"), QStringLiteral("0"), status),
                           {firstGrandchild, 5 * mains, firstGrandchild - firstChild}, DB_TASK);
        }
        const DbRows count =
            getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
        m_tasks = ok && count.ok ? count.rows.first().value(0).toInt() : 0;
    }
    int tasks() const { return m_tasks; }
    QString taskDb() const { return QDir(m_dir.path()).filePath(DB_TASK); }

private:
    QTemporaryDir m_dir;
    int m_tasks = 0;
};

struct Program {
    IdleExecutor executor;
    AppHost host;
    Scheduler scheduler{systemClock(), executor, host};

    std::unique_ptr<MainWindow> makeWindow() {
        MainWindowContext context;
        context.scheduler = &scheduler;
        context.clock = &systemClock();
        context.host = &host;
        return std::make_unique<MainWindow>(context);
    }
    ~Program() { scheduler.shutdown(); }
};

// Shown means on the screen and drawn once.
void waitShown(QWidget *window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

int visibleRows(QTreeWidget *tree) {
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++n;
    return n;
}

// Start-up until the window is shown: ours, then the peer.
void startup(benchmark::State &state, int tasks, Shape shape, bool autoRun, bool peer) {
    Home home(tasks, shape);
    updateDbSetup(setup::AutoRun, autoRun ? 1 : 0);
    Program program;
    int panelRows = 0;
    for (auto _ : state) {
        if (peer) {
            auto window = std::make_unique<PeerWindow>();
            window->fill(home.taskDb(), systemClock().wallNow(), autoRun);
            window->show();
            waitShown(window.get());
            panelRows = window->panel->topLevelItemCount();
            state.PauseTiming();
            window.reset();
            state.ResumeTiming();
            continue;
        }
        std::unique_ptr<MainWindow> window = program.makeWindow();
        window->start();
        waitShown(window.get());
        panelRows = window->timerTree()->topLevelItemCount();
        state.PauseTiming();
        window.reset();
        program.scheduler.searchRunningTask(0, true);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["tasks"] = home.tasks();
    state.counters["panel"] = panelRows;
}

void BM_Startup10kArmed(benchmark::State &state) {
    startup(state, 10000, Shape::FutureMains, true, false);
}
void BM_Startup10kArmedPeer(benchmark::State &state) {
    startup(state, 10000, Shape::FutureMains, true, true);
}
void BM_Startup100k(benchmark::State &state) {
    startup(state, 100000, Shape::Families, false, false);
}
void BM_Startup100kPeer(benchmark::State &state) {
    startup(state, 100000, Shape::Families, false, true);
}
void BM_StartupToWindowShown10k(benchmark::State &state) {
    startup(state, 10000, Shape::Families, false, false);
}
BENCHMARK(BM_Startup10kArmed)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Startup10kArmedPeer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Startup100k)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Startup100kPeer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_StartupToWindowShown10k)->Unit(benchmark::kMillisecond)->MinTime(3);

// The scheduler's part of the armed start-up: selecting and arming the 10,000 tasks, without a
// window.
void BM_ArmAtStart10k(benchmark::State &state) {
    Home home(10000, Shape::FutureMains);
    Program program;
    int armed = 0;
    for (auto _ : state) {
        armed = program.scheduler.startRunTask(0, false, true).count;
        state.PauseTiming();
        program.scheduler.searchRunningTask(0, true);
        state.ResumeTiming();
    }
    state.counters["armed"] = armed;
}
BENCHMARK(BM_ArmAtStart10k)->Unit(benchmark::kMillisecond)->MinTime(3);

// The GUI thread's share of one run firing while 10,000 entries are armed: the refresh the run
// asks for, delivered and drawn. The peer removes one row of a plain 10,000-row table.
void BM_OneRunFiring10kArmed(benchmark::State &state) {
    Home home(10000, Shape::FutureMains);
    updateDbSetup(setup::AutoRun, 1);
    Program program;
    std::unique_ptr<MainWindow> window = program.makeWindow();
    window->start();
    waitShown(window.get());
    const int armed = program.scheduler.entryCount();
    // Armed twice: once for the hour, once for the run measured; it runs once, without repeats.
    const qint64 fired = 4;
    for (auto _ : state) {
        state.PauseTiming();
        // Listed in the panel first, then fired and gone from the running list.
        program.scheduler.taskMain({{fired, 0.02, 1, QStringLiteral(",4,")}});
        window->refreshTimer();
        QCoreApplication::processEvents();
        while (program.scheduler.entryCount() > armed)
            std::this_thread::yield();
        if (!program.scheduler.waitSettled(std::chrono::seconds(10)))
            state.SkipWithError("the run did not end");
        state.ResumeTiming();
        QCoreApplication::processEvents();
    }
    state.counters["armed"] = window->timerTree()->topLevelItemCount();
    state.counters["entries"] = program.scheduler.entryCount();
}
BENCHMARK(BM_OneRunFiring10kArmed)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_OneRunFiring10kArmedPeer(benchmark::State &state) {
    Home home(10000, Shape::FutureMains);
    PeerWindow window;
    window.fill(home.taskDb(), systemClock().wallNow(), true);
    window.show();
    waitShown(&window);
    for (auto _ : state) {
        state.PauseTiming();
        auto *entry = new QTreeWidgetItem(*window.panel->topLevelItem(0));
        window.panel->addTopLevelItem(entry);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        delete window.panel->takeTopLevelItem(window.panel->indexOfTopLevelItem(entry));
        window.counter->setText(QString::number(window.panel->topLevelItemCount()));
        QCoreApplication::processEvents();
    }
    state.counters["armed"] = window.panel->topLevelItemCount();
}
BENCHMARK(BM_OneRunFiring10kArmedPeer)->Unit(benchmark::kMillisecond)->MinTime(2);

// Rebuilding the task tree of a shown window, and the peer filling its plain tree again.
void rebuild(benchmark::State &state, int tasks, bool peer) {
    Home home(tasks, Shape::Families);
    updateDbSetup(setup::AutoRun, 0);
    int rows = 0;
    if (peer) {
        PeerWindow window;
        window.show();
        waitShown(&window);
        for (auto _ : state) {
            window.fill(home.taskDb(), systemClock().wallNow(), false);
            QCoreApplication::processEvents();
        }
        rows = visibleRows(window.tree);
    } else {
        Program program;
        std::unique_ptr<MainWindow> window = program.makeWindow();
        window->start();
        waitShown(window.get());
        for (auto _ : state) {
            window->refreshTask();
            QCoreApplication::processEvents();
        }
        rows = visibleRows(window->taskTree());
    }
    state.counters["tasks"] = home.tasks();
    state.counters["rows"] = rows;
}

void BM_TaskTreeRebuild10k(benchmark::State &state) {
    rebuild(state, 10000, false);
}
void BM_TaskTreeRebuild100k(benchmark::State &state) {
    rebuild(state, 100000, false);
}
void BM_TaskTreeRebuild100kPeer(benchmark::State &state) {
    rebuild(state, 100000, true);
}
BENCHMARK(BM_TaskTreeRebuild10k)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TaskTreeRebuild100k)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TaskTreeRebuild100kPeer)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
