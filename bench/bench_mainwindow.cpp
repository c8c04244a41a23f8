// Main window figures with 10,000 tasks: rebuilding the task tree (target: at most 150 ms) and
// start-up until the window is shown (target: at most 400 ms). Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
#include "app/apphost.h"
#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "engine/actionexecutor.h"
#include "engine/scheduler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int MAIN_TASKS = 2000; // each with two children, each child with one child: 10,000

class IdleExecutor : public ActionExecutor {
public:
    ActionResult executeCommand(int, const QStringList &, const QString &, qint64) override {
        return ActionResult::success();
    }
    void playBeep(int, int) override {}
};

// A program folder with 10,000 tasks: half the main tasks lie in the future, every seventh task
// is disabled.
class Home {
public:
    Home() {
        programfolder::setFolders(m_dir.path(), m_dir.path());
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                    QDir(m_dir.path()).filePath(QStringLiteral("images")));
        createTables();
        const QString insert = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO task (id, name, parent, describe, type, command, parameter1, parameter2, "
            "parameter3, object, start_time, after_time, period, timec, result, beep, status, "
            "note) SELECT i, '任务' || i, %1, '任务的描述文字' || i, i % 51, '', '', '', '', '', "
            "%2, i % 90, i % 3 * 60, 1 + i % 4, '', '', i % 7 <> 0, '' FROM n");
        const double now = systemClock().wallNow();
        const int firstChild = MAIN_TASKS + 1;
        const int firstGrandchild = 3 * MAIN_TASKS + 1;
        bool ok =
            setDatabFromSQL(insert.arg(QStringLiteral("0"), QStringLiteral("? + (i - ?) * 60")),
                            {1, MAIN_TASKS, now, MAIN_TASKS / 2}, DB_TASK);
        ok = ok &&
             setDatabFromSQL(insert.arg(QStringLiteral("(i - ?) / 2 + 1"), QStringLiteral("0")),
                             {firstChild, 3 * MAIN_TASKS, firstChild}, DB_TASK);
        ok = ok && setDatabFromSQL(insert.arg(QStringLiteral("i - ?"), QStringLiteral("0")),
                                   {firstGrandchild, 5 * MAIN_TASKS, firstGrandchild - firstChild},
                                   DB_TASK);
        const DbRows count =
            getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
        m_tasks = ok && count.ok ? count.rows.first().value(0).toInt() : 0;
    }
    int tasks() const { return m_tasks; }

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

int visibleRows(QTreeWidget *tree) {
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++n;
    return n;
}

void BM_TaskTreeRebuild10k(benchmark::State &state) {
    Home home;
    Program program;
    std::unique_ptr<MainWindow> window = program.makeWindow();
    window->start();
    for (auto _ : state) {
        window->refreshTask();
        QCoreApplication::processEvents();
    }
    state.counters["tasks"] = home.tasks();
    state.counters["rows"] = visibleRows(window->taskTree());
}
BENCHMARK(BM_TaskTreeRebuild10k)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_StartupToWindowShown10k(benchmark::State &state) {
    Home home;
    Program program;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = program.makeWindow();
        window->start();
        // Shown means on the screen and drawn once.
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["tasks"] = home.tasks();
}
BENCHMARK(BM_StartupToWindowShown10k)->Unit(benchmark::kMillisecond)->MinTime(3);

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
