#pragma once

#include <QList>
#include <QString>

#include <optional>

// The two logs of logs.db as the log manager reads and changes them: pages of rows, newest
// first, and single-row and whole-log removal.

inline constexpr int INT_PAGE_COUNT = 20;

enum class LogTable { Run, Error };

// One row of either log; status belongs to the run log, reason to the error log.
struct LogEntry {
    qint64 id = 0;
    qint64 taskId = 0;
    int kind = -1;
    QString name;
    double time = 0;
    int status = 0;
    QString reason;
};

struct LogPage {
    bool ok = false;
    qint64 total = 0; // rows of the whole log
    QList<LogEntry> rows;
};

// The number of the last page: the rows divided by a page, rounded up, at least 1.
qint64 lastLogPage(qint64 total);

// The whole log's row count; nullopt when it cannot be read.
std::optional<qint64> countLogs(LogTable table);

// Page n (from 1) of the log, ordered by time, newest first (rows of the same time by id).
// A page before the first reads from the first row, one past the end has no rows.
LogPage readLogPage(LogTable table, qint64 page);

// False when the database refused; removing a row that is already gone succeeds.
bool deleteLogRow(LogTable table, qint64 id);
bool clearLogs(LogTable table);

// The time indexes that keep a page quick on a long log; made once, kept by the database.
void ensureLogIndexes();
