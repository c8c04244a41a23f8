#include "core/logbacklog.h"

#include "core/database.h"
#include "core/diag.h"
#include "core/logjournal.h"
#include "core/programfolder.h"

#include <QDir>
#include <QMutex>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace logbacklog {
namespace {

struct Row {
    QString statement;
    QVariantList values;
};

// One lock for the queue and the writes: a row written directly may not overtake one waiting.
QMutex g_mutex;
std::deque<Row> g_rows;
qsizetype g_bound = INT_DEFAULT_BOUND;
qint64 g_dropped = 0;
qint64 g_late = 0; // rows that waited and were written since the last outage began
QString g_error;
// The waiting rows on disk too, so that ending the program during an outage loses none.
LogJournal g_journal;
bool g_journalWarned = false;

// Rows handed in while another thread writes; that thread writes them next, in one transaction,
// so hundreds of runs ending at once do not each wait for a commit of their own.
std::mutex g_handMutex;
std::condition_variable g_handled;
std::vector<Row> g_handedIn;
quint64 g_handedCount = 0;
quint64 g_handledCount = 0;
bool g_writing = false;

// Held while the function runs, so that clearing it waits for a call in progress.
std::mutex g_notifyMutex;
std::function<void()> g_notify;

void notifyWaitingChanged() {
    std::lock_guard lock(g_notifyMutex);
    if (g_notify)
        g_notify();
}

// Runs a change of the queue under its lock and tells whether rows began or stopped waiting.
template <typename Change> auto changingQueue(Change change) {
    bool before = false, after = false;
    decltype(change()) result;
    {
        QMutexLocker lock(&g_mutex);
        before = !g_rows.empty();
        result = change();
        after = !g_rows.empty();
    }
    if (before != after)
        notifyWaitingChanged();
    return result;
}

bool tryWriteAll(const std::vector<Row> &rows) {
    QList<std::pair<QString, QVariantList>> statements;
    statements.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row &row : rows)
        statements.append({row.statement, row.values});
    return trySetDatabFromSQL(statements, DB_LOGS, &g_error);
}

void keep(Row row) {
    if (g_rows.empty()) {
        diag::write(QStringLiteral("log rows now wait in memory; writing failed: %1").arg(g_error));
        g_late = 0;
    }
    if (static_cast<qsizetype>(g_rows.size()) >= g_bound) {
        ++g_dropped;
        return;
    }
    if (!g_journal.append({row.statement, row.values}) && !g_journal.path().isEmpty() &&
        !g_journalWarned) {
        g_journalWarned = true;
        diag::write(QStringLiteral("waiting log rows cannot be kept in %1; they are lost if the "
                                   "program ends before they are written")
                        .arg(g_journal.path()));
    }
    g_rows.push_back(std::move(row));
}

bool flushLocked() {
    if (g_rows.empty())
        return true;
    // A logs.db that was removed comes back with its tables; a damaged one refuses this too.
    QString ignored;
    createLogTables(&ignored);
    // All in one transaction with the journal's mark: a start after an end between this commit
    // and the emptying of the journal finds the mark and writes none of them twice.
    QList<std::pair<QString, QVariantList>> statements;
    statements.reserve(static_cast<qsizetype>(g_rows.size()) + 1);
    for (const Row &row : g_rows)
        statements.append({row.statement, row.values});
    if (g_journal.rows() > 0)
        statements.append({QStringLiteral("PRAGMA user_version = %1").arg(g_journal.mark()), {}});
    if (!trySetDatabFromSQL(statements, DB_LOGS, &g_error))
        return false;
    g_late += static_cast<qint64>(g_rows.size());
    g_rows.clear();
    g_journal.clear();
    g_journalWarned = false;
    diag::write(QStringLiteral("log writing works again; %1 waiting rows written").arg(g_late));
    if (g_dropped > 0)
        diag::write(QStringLiteral("%1 log rows beyond the %2 that could wait were lost")
                        .arg(g_dropped)
                        .arg(g_bound));
    g_dropped = 0;
    g_late = 0;
    g_error.clear();
    return true;
}

} // namespace

void write(const QString &statement, const QVariantList &values) {
    std::unique_lock hand(g_handMutex);
    g_handedIn.push_back({statement, values});
    const quint64 mine = ++g_handedCount;
    // Returns once the row is written or kept, as if it had been written alone.
    while (g_handledCount < mine) {
        if (g_writing) {
            g_handled.wait(hand);
            continue;
        }
        g_writing = true;
        std::vector<Row> batch;
        batch.swap(g_handedIn);
        const quint64 upTo = g_handedCount;
        hand.unlock();
        changingQueue([&] {
            // The waiting rows go first; new rows are kept only when they cannot be written
            // after them.
            if (!flushLocked() || !tryWriteAll(batch)) {
                for (Row &row : batch)
                    keep(std::move(row));
            }
            return true;
        });
        hand.lock();
        g_handledCount = upTo;
        g_writing = false;
        g_handled.notify_all();
    }
}

bool retry() {
    return changingQueue([] { return flushLocked(); });
}

void setOnWaitingChanged(std::function<void()> notify) {
    std::lock_guard lock(g_notifyMutex);
    g_notify = std::move(notify);
}

State state() {
    QMutexLocker lock(&g_mutex);
    return {static_cast<qsizetype>(g_rows.size()), g_dropped, g_error};
}

void setBound(qsizetype rows) {
    QMutexLocker lock(&g_mutex);
    g_bound = rows;
}

QString journalPath() {
    return programfolder::dataFile(QStringLiteral("logs.waiting"));
}

namespace {

void openJournalLocked() {
    const QList<LogJournal::Row> left = g_journal.open(journalPath());
    if (left.isEmpty())
        return;
    const DbRows mark = getDatabFromSQL(QStringLiteral("PRAGMA user_version"), {}, DB_LOGS);
    if (mark.ok && mark.rows.size() == 1 &&
        mark.rows.first().value(0).toInt() == g_journal.mark()) {
        diag::write(QStringLiteral("the %1 log rows left in %2 were written before; removed")
                        .arg(left.size())
                        .arg(g_journal.path()));
        g_journal.clear();
        return;
    }
    diag::write(QStringLiteral("%1 log rows an earlier run could not write are read from %2")
                    .arg(left.size())
                    .arg(g_journal.path()));
    // Before any row of this run, in their order.
    for (auto it = left.crbegin(); it != left.crend(); ++it)
        g_rows.push_front({it->statement, it->values});
    flushLocked();
}

} // namespace

void openJournal() {
    // Rows left by an earlier run that still cannot be written wait as this run's do.
    changingQueue([] {
        openJournalLocked();
        return true;
    });
}

QString finish() {
    QMutexLocker lock(&g_mutex);
    flushLocked();
    const qsizetype waiting = static_cast<qsizetype>(g_rows.size());
    const int kept = g_journal.rows();
    const QString path = g_journal.path();
    g_journal.close();
    if (waiting == 0)
        return QString();
    // g_error names the file and what failed.
    const QString text =
        kept > 0 ? QStringLiteral("有 %1 条日志未能写入（%2），已保存在 %3，下次启动时写入。")
                       .arg(waiting)
                       .arg(g_error, QDir::toNativeSeparators(path))
                 : QStringLiteral("有 %1 条日志未能写入（%2），也无法另存，已丢失。")
                       .arg(waiting)
                       .arg(g_error);
    if (kept > 0 && kept < waiting)
        diag::write(QStringLiteral("%1 of the waiting log rows could not be kept in the journal")
                        .arg(waiting - kept));
    diag::write(text);
    return text;
}

void reset() {
    QMutexLocker lock(&g_mutex);
    // As the program ending: the rows in the journal stay there.
    g_journal.close();
    g_journalWarned = false;
    g_rows.clear();
    g_dropped = 0;
    g_late = 0;
    g_error.clear();
    g_bound = INT_DEFAULT_BOUND;
}

} // namespace logbacklog
