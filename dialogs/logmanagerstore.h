#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

// Where a log's rows stand in time order, so that any page is a short read however long the log:
// every so many rows (oldest first) a key of time and id with the number of rows before it. Made
// once per log file and process, off the GUI thread, together with the time index; kept true as
// the program adds rows and as the log manager removes them, and made anew when the file is not
// the one it was made from.
class LogPositions {
public:
    // The positions of the log in the current logs.db, shared by every window of the process.
    static std::shared_ptr<LogPositions> of(LogTable table);

    // Makes the time index and the positions, unless they are made already; may take seconds on a
    // long log, so it runs on a thread of its own. progress gets 0..100; cancel is checked between
    // steps. True once the positions are usable; false when cancelled.
    bool build(const std::function<void(int)> &progress, const std::atomic<bool> &cancel);
    bool isBuilt() const;

    // As readLogPage, in a few index steps once built (and by readLogPage before).
    LogPage page(qint64 page);
    std::optional<qint64> total();
    bool removeRow(qint64 id);
    bool clear();

    // Rows between two keys; small ones let tests reach the keys with a few rows.
    static void setSpacing(qint64 rows);
    // Called on the building thread before a log is built; tests hold the build there.
    static void setBeforeBuild(std::function<void()> hook);

    explicit LogPositions(LogTable table) : m_table(table) {}

private:
    struct Key {
        QVariant time;
        qint64 id = 0;
        qint64 before = 0; // rows with a smaller key
    };
    bool catchUpLocked();
    void adjustLocked(const QVariant &time, qint64 id, qint64 by);

    const LogTable m_table;
    mutable std::mutex m_mutex;
    bool m_built = false;
    bool m_indexed = false;
    std::vector<Key> m_keys;
    qint64 m_total = 0;
    qint64 m_seenId = 0; // rows up to this id are counted
};
