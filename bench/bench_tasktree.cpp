// Time to open the task tree overview of a main task whose tree holds 2,000 tasks in 8 levels
// (the main task and seven levels of sub-tasks, message parents among them): one query, the
// lines drawn, the window shown. It should stay within 300 ms.
// Reading a task's children among 100,000 rows, at most 0.1 ms a call, beside the bare SQLite
// query on a connection kept open with its statement prepared (the floor) and on a connection
// opened for the call (the peer).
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

#include <sqlite3.h>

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

// 20,000 main tasks with four children each.
struct WideFixture {
    static constexpr int MAINS = 20000;
    QTemporaryDir dir;
    int tasks = 0;

    WideFixture() {
        programfolder::setFolders(dir.path(), dir.path());
        createTables();
        const QString insert = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO task (id, name, parent, describe, type, command, parameter1, parameter2, "
            "parameter3, object, start_time, after_time, period, timec, result, beep, status, "
            "note) SELECT i, '任务' || i, %1, '描述' || i, i % 51, 'c', 'p1', 'p2', 'p3', 'o', "
            "1767225600 + i, i % 90, 0, 1, '', '', 1, '' FROM n");
        const bool ok = setDatabFromSQL(insert.arg(QStringLiteral("0")), {1, MAINS}, DB_TASK) &&
                        setDatabFromSQL(insert.arg(QStringLiteral("(i - ?) % ? + 1")),
                                        {MAINS + 1, 5 * MAINS, MAINS + 1, MAINS}, DB_TASK);
        const DbRows count =
            getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
        tasks = ok && count.ok ? count.rows.first().value(0).toInt() : 0;
    }
    QByteArray taskDb() const { return QDir(dir.path()).filePath(DB_TASK).toUtf8(); }
};

WideFixture &wide() {
    static WideFixture f;
    return f;
}

constexpr const char *SQL_CHILDREN =
    "SELECT * FROM task WHERE parent=? ORDER BY start_time, after_time";

// Every column of every row, as a reader would take them.
int stepAll(sqlite3_stmt *st) {
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    return rows;
}

void BM_ReadChildren100k(benchmark::State &state) {
    WideFixture &f = wide();
    qint64 parent = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = readChildren(parent % WideFixture::MAINS + 1).size();
        ++parent;
    }
    state.counters["tasks"] = f.tasks;
    state.counters["children"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadChildren100k)->Unit(benchmark::kMicrosecond);

void BM_ReadFollowingChildren100k(benchmark::State &state) {
    WideFixture &f = wide();
    qint64 parent = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = readFollowingChildren(parent % WideFixture::MAINS + 1, QString()).size();
        ++parent;
    }
    state.counters["tasks"] = f.tasks;
    state.counters["children"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadFollowingChildren100k)->Unit(benchmark::kMicrosecond);

void BM_ReadChildren100kFloorKeptConnection(benchmark::State &state) {
    WideFixture &f = wide();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(f.taskDb().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, SQL_CHILDREN, -1, &st, nullptr);
    qint64 parent = 0;
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, parent % WideFixture::MAINS + 1);
        rows = stepAll(st);
        sqlite3_reset(st);
        ++parent;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["tasks"] = f.tasks;
    state.counters["children"] = rows;
}
BENCHMARK(BM_ReadChildren100kFloorKeptConnection)->Unit(benchmark::kMicrosecond);

void BM_ReadChildren100kPeerConnectionPerCall(benchmark::State &state) {
    WideFixture &f = wide();
    qint64 parent = 0;
    int rows = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(f.taskDb().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, SQL_CHILDREN, -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, parent % WideFixture::MAINS + 1);
        rows = stepAll(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
        ++parent;
    }
    state.counters["tasks"] = f.tasks;
    state.counters["children"] = rows;
}
BENCHMARK(BM_ReadChildren100kPeerConnectionPerCall)->Unit(benchmark::kMicrosecond);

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
