#include "core/logbacklog.h"

#include "core/database.h"
#include "core/diag.h"

#include <QMutex>

#include <deque>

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

bool tryWrite(const Row &row) {
    return trySetDatabFromSQL(row.statement, row.values, DB_LOGS, &g_error);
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
    g_rows.push_back(std::move(row));
}

bool flushLocked() {
    if (g_rows.empty())
        return true;
    // A logs.db that was removed comes back with its tables; a damaged one refuses this too.
    QString ignored;
    createLogTables(&ignored);
    while (!g_rows.empty()) {
        if (!tryWrite(g_rows.front()))
            return false;
        g_rows.pop_front();
        ++g_late;
    }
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
    QMutexLocker lock(&g_mutex);
    Row row{statement, values};
    // The waiting rows go first; a new row is kept only when it cannot be written after them.
    if (flushLocked() && tryWrite(row))
        return;
    keep(std::move(row));
}

bool retry() {
    QMutexLocker lock(&g_mutex);
    return flushLocked();
}

State state() {
    QMutexLocker lock(&g_mutex);
    return {static_cast<qsizetype>(g_rows.size()), g_dropped, g_error};
}

void setBound(qsizetype rows) {
    QMutexLocker lock(&g_mutex);
    g_bound = rows;
}

void reset() {
    QMutexLocker lock(&g_mutex);
    g_rows.clear();
    g_dropped = 0;
    g_late = 0;
    g_error.clear();
    g_bound = INT_DEFAULT_BOUND;
}

} // namespace logbacklog
