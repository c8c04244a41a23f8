// Export and import of 10,000 tasks (1,000 main tasks, each with three sub-tasks and six below
// them) through a task file, beside the floor: a bare SQLite dump of the same rows into a flat
// file and a load of them back in one transaction with a prepared insert.
//   bench_taskexchange --benchmark_counters_tabular=true

#include "app/taskcommands.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "core/taskexchange.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MAINS = 1000;
constexpr int COLUMNS = 17; // every column but id

using namespace taskexchange;

QList<FileTask> sampleTasks() {
    QList<FileTask> tasks;
    const auto add = [&tasks](int parent, int kind, const QString &name) {
        FileTask t{TaskRow(), parent};
        t.row.name = name;
        t.row.type = kind;
        t.row.describe = QStringLiteral("“%1”的说明").arg(name);
        t.row.status = 1;
        t.row.timec = 1;
        if (kind == kinds::MessageYesNo) {
            t.row.command = QStringLiteral("<b>继续吗？</b>");
            t.row.parameter1 = QStringLiteral("提醒|");
            t.row.parameter2 = QStringLiteral("30|300|200");
        } else {
            t.row.command = QStringLiteral("C:/资料/%1.txt").arg(name);
        }
        if (parent < 0)
            t.row.start_time = 1900000000.0 + tasks.size();
        else
            t.row.after_time = tasks.size() % 600;
        tasks.append(t);
        return static_cast<int>(tasks.size() - 1);
    };
    for (int m = 0; m < MAINS; ++m) {
        const int main = add(-1, kinds::MessageYesNo, QStringLiteral("主任务%1").arg(m));
        for (int c = 0; c < 3; ++c) {
            const int child =
                add(main, kinds::OpenFile, QStringLiteral("子任务%1-%2").arg(m).arg(c));
            for (int g = 0; g < 2; ++g)
                add(child, kinds::OpenFile, QStringLiteral("孙任务%1-%2-%3").arg(m).arg(c).arg(g));
        }
    }
    return tasks;
}

struct Folders {
    QTemporaryDir source;
    QTemporaryDir target;
    QString file;
    int tasks = 0;

    Folders() {
        programfolder::setFolders(source.path(), source.path());
        createTables();
        tasks = storeTasks(sampleTasks()).count;
        file = QDir(target.path()).filePath(QStringLiteral("tasks.json"));
        exportTaskFile(file, 0, 0);
        useTarget();
    }
    void useSource() const { programfolder::setFolders(source.path(), source.path()); }
    void useTarget() const {
        programfolder::setFolders(target.path(), target.path());
        createTables();
    }
    QByteArray db(const QTemporaryDir &dir) const {
        return QDir(dir.path()).filePath(DB_TASK).toUtf8();
    }
};

Folders &folders() {
    static Folders f;
    return f;
}

void emptyTarget() {
    setDatabFromSQL(QStringLiteral("DELETE FROM task"), {}, DB_TASK);
}

void BM_ExportOurs(benchmark::State &state) {
    Folders &f = folders();
    f.useSource();
    const QString out = QDir(f.target.path()).filePath(QStringLiteral("export.json"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const WriteResult r = exportTaskFile(out, 0, 0);
        if (r.count != f.tasks)
            state.SkipWithError("export incomplete");
        bytes = QFile(out).size();
    }
    state.counters["tasks"] = f.tasks;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportOurs)->Unit(benchmark::kMillisecond);

void BM_ImportOurs(benchmark::State &state) {
    Folders &f = folders();
    f.useTarget();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTarget();
        state.ResumeTiming();
        const ImportResult r = importTaskFile(f.file, kindValuesCheck());
        if (r.count != f.tasks)
            state.SkipWithError("import incomplete");
    }
    state.counters["tasks"] = f.tasks;
}
BENCHMARK(BM_ImportOurs)->Unit(benchmark::kMillisecond);

// The rows as the floor dumps them: every column's text, in id order.
std::vector<std::string> dumped;

void BM_DumpFloor(benchmark::State &state) {
    Folders &f = folders();
    const QByteArray out = QDir(f.target.path()).filePath(QStringLiteral("dump.bin")).toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(f.db(f.source).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name, parent, describe, type, command, parameter1, parameter2, "
                           "parameter3, object, start_time, after_time, period, timec, result, "
                           "beep, status, note FROM task ORDER BY id",
                           -1, &st, nullptr);
        dumped.clear();
        std::string flat;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < COLUMNS; ++c) {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                dumped.emplace_back(text ? text : "");
                flat += dumped.back();
                flat += '\t';
            }
            flat += '\n';
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        std::FILE *file = std::fopen(out.constData(), "wb");
        std::fwrite(flat.data(), 1, flat.size(), file);
        std::fclose(file);
    }
    state.counters["tasks"] = static_cast<double>(dumped.size() / COLUMNS);
}
BENCHMARK(BM_DumpFloor)->Unit(benchmark::kMillisecond);

void BM_LoadFloor(benchmark::State &state) {
    Folders &f = folders();
    f.useTarget();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTarget();
        releaseThreadConnections();
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(f.db(f.target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO task (name, parent, describe, type, command, parameter1, "
            "parameter2, parameter3, object, start_time, after_time, period, timec, "
            "result, beep, status, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?)",
            -1, &st, nullptr);
        for (size_t row = 0; row + COLUMNS <= dumped.size(); row += COLUMNS) {
            for (int c = 0; c < COLUMNS; ++c) {
                const std::string &v = dumped[row + c];
                sqlite3_bind_text(st, c + 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.counters["tasks"] = static_cast<double>(dumped.size() / COLUMNS);
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
