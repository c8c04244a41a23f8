#include "dialogs/logmanagerstore.h"

#include "core/database.h"

#include <QHash>

#include <algorithm>

namespace {

QString tableName(LogTable table) {
    return table == LogTable::Run ? QStringLiteral("logs") : QStringLiteral("err_logs");
}

QString selectList(LogTable table) {
    return table == LogTable::Run ? QStringLiteral("id, task_id, task_type, name, time, status")
                                  : QStringLiteral("id, task_id, task_type, name, time, describe");
}

LogEntry entryOf(LogTable table, const DbRow &row) {
    LogEntry e;
    e.id = row.value(0).toLongLong();
    e.taskId = row.value(1).toLongLong();
    bool kindOk = false;
    e.kind = row.value(2).toInt(&kindOk);
    if (!kindOk)
        e.kind = -1;
    e.name = row.value(3).toString();
    e.time = row.value(4).toDouble();
    if (table == LogTable::Run)
        e.status = row.value(5).toInt();
    else
        e.reason = row.value(5).toString();
    return e;
}

} // namespace

qint64 lastLogPage(qint64 total) {
    return std::max<qint64>(1, (total + INT_PAGE_COUNT - 1) / INT_PAGE_COUNT);
}

std::optional<qint64> countLogs(LogTable table) {
    const DbRows r =
        getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM ") + tableName(table), {}, DB_LOGS);
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first().value(0).toLongLong();
}

LogPage readLogPage(LogTable table, qint64 page) {
    LogPage out;
    const std::optional<qint64> total = countLogs(table);
    if (!total)
        return out;
    out.total = *total;
    const qint64 first = std::max<qint64>(0, (page - 1) * INT_PAGE_COUNT);
    const qint64 end = std::min(first + INT_PAGE_COUNT, out.total);
    if (first >= end) {
        out.ok = true;
        return out;
    }
    // An offset is walked row by row, so a page in the older half is read from the oldest end
    // and turned round: the last page of a long log is as quick as the first.
    const bool fromOldest = first > out.total - end;
    const QString order = fromOldest ? QStringLiteral(" ORDER BY time ASC, id ASC")
                                     : QStringLiteral(" ORDER BY time DESC, id DESC");
    const qint64 offset = fromOldest ? out.total - end : first;
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT ") + selectList(table) + QStringLiteral(" FROM ") +
            tableName(table) + order + QStringLiteral(" LIMIT ? OFFSET ?"),
        {QVariant::fromValue<qint64>(end - first), QVariant::fromValue<qint64>(offset)}, DB_LOGS);
    if (!r.ok)
        return out;
    out.rows.reserve(r.rows.size());
    for (const DbRow &row : r.rows)
        out.rows.append(entryOf(table, row));
    if (fromOldest)
        std::reverse(out.rows.begin(), out.rows.end());
    out.ok = true;
    return out;
}

bool deleteLogRow(LogTable table, qint64 id) {
    return setDatabFromSQL(QStringLiteral("DELETE FROM ") + tableName(table) +
                               QStringLiteral(" WHERE id=?"),
                           {QVariant::fromValue<qint64>(id)}, DB_LOGS);
}

bool clearLogs(LogTable table) {
    return setDatabFromSQL(QStringLiteral("DELETE FROM ") + tableName(table), {}, DB_LOGS);
}

namespace {

std::atomic<qint64> g_spacing{4096};
std::mutex g_hookMutex;
std::function<void()> g_beforeBuild;

// SQLite's order of values of mixed kinds: NULL, numbers, texts, blobs.
int kindRank(const QVariant &v) {
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return 2;
    case QMetaType::QByteArray:
        return 3;
    default:
        return 1;
    }
}

int compareKeys(const QVariant &t1, qint64 id1, const QVariant &t2, qint64 id2) {
    const int r1 = kindRank(t1), r2 = kindRank(t2);
    if (r1 != r2)
        return r1 < r2 ? -1 : 1;
    int c = 0;
    if (r1 == 1) {
        const double a = t1.toDouble(), b = t2.toDouble();
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else if (r1 == 2) {
        const QByteArray a = t1.toString().toUtf8(), b = t2.toString().toUtf8();
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else if (r1 == 3) {
        const QByteArray a = t1.toByteArray(), b = t2.toByteArray();
        c = a < b ? -1 : (a > b ? 1 : 0);
    }
    if (c != 0)
        return c;
    return id1 < id2 ? -1 : (id1 > id2 ? 1 : 0);
}

qint64 scalar(const QString &statement, const QVariantList &values, bool *ok = nullptr) {
    const DbRows r = getDatabFromSQL(statement, values, DB_LOGS);
    if (ok)
        *ok = r.ok;
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toLongLong() : 0;
}

QVariant int64(qint64 v) {
    return QVariant::fromValue<qint64>(v);
}

} // namespace

std::shared_ptr<LogPositions> LogPositions::of(LogTable table) {
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<LogPositions>> all;
    const QString key = databasePath(DB_LOGS) + QLatin1Char('|') + tableName(table);
    std::lock_guard lock(mutex);
    std::shared_ptr<LogPositions> &positions = all[key];
    if (!positions)
        positions = std::make_shared<LogPositions>(table);
    return positions;
}

void LogPositions::setBeforeBuild(std::function<void()> hook) {
    std::lock_guard lock(g_hookMutex);
    g_beforeBuild = std::move(hook);
}

void LogPositions::setSpacing(qint64 rows) {
    g_spacing = std::max<qint64>(1, rows);
}

bool LogPositions::isBuilt() const {
    std::lock_guard lock(m_mutex);
    return m_built;
}

bool LogPositions::build(const std::function<void(int)> &progress,
                         const std::atomic<bool> &cancel) {
    if (isBuilt())
        return true;
    const QString table = tableName(m_table);
    progress(0);
    {
        std::function<void()> hook;
        {
            std::lock_guard lock(g_hookMutex);
            hook = g_beforeBuild;
        }
        if (hook)
            hook();
    }
    const bool indexed =
        setDatabFromSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + table +
                            QStringLiteral("_time ON ") + table + QStringLiteral("(time)"),
                        {}, DB_LOGS);
    if (!indexed) {
        // Without the index (a read-only file) pages are read the slow way.
        std::lock_guard lock(m_mutex);
        m_indexed = false;
        m_built = true;
        return true;
    }
    // Rows up to this id are placed here; later ones are counted as they come.
    const qint64 seen = scalar(QStringLiteral("SELECT MAX(id) FROM ") + table, {});
    const qint64 nulls = scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                    QStringLiteral(" WHERE time IS NULL AND id<=?"),
                                {int64(seen)});
    const qint64 spacing = g_spacing.load();
    const QString columns = QStringLiteral("SELECT time, id FROM ") + table;
    const QString firstKey = columns + QStringLiteral(" WHERE time IS NOT NULL AND id<=? ORDER "
                                                      "BY time, id LIMIT 1 OFFSET ?");
    const QString nextKey = columns + QStringLiteral(" WHERE (time, id)>(?, ?) AND id<=? ORDER BY "
                                                     "time, id LIMIT 1 OFFSET ?");
    std::vector<Key> keys;
    int shown = 0;
    for (;;) {
        if (cancel.load())
            return false;
        const DbRows r = keys.empty()
                             ? getDatabFromSQL(firstKey, {int64(seen), int64(spacing - 1)}, DB_LOGS)
                             : getDatabFromSQL(nextKey,
                                               {keys.back().time, int64(keys.back().id),
                                                int64(seen), int64(spacing - 1)},
                                               DB_LOGS);
        if (!r.ok)
            return false;
        if (r.rows.isEmpty())
            break;
        const qint64 before = keys.empty() ? nulls + spacing - 1 : keys.back().before + spacing;
        keys.push_back({r.rows.first().value(0), r.rows.first().value(1).toLongLong(), before});
        // The highest id stands in for the row count, which would take a pass of its own.
        const int percent =
            seen > 0 ? static_cast<int>(std::min<qint64>(99, before * 100 / seen)) : 0;
        if (percent != shown)
            progress(shown = percent);
    }
    bool ok = false;
    const qint64 total =
        keys.empty() ? scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                  QStringLiteral(" WHERE id<=?"),
                              {int64(seen)}, &ok)
                     : keys.back().before + 1 +
                           scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                      QStringLiteral(" WHERE (time, id)>(?, ?) AND id<=?"),
                                  {keys.back().time, int64(keys.back().id), int64(seen)}, &ok);
    if (!ok)
        return false;
    progress(100);
    std::lock_guard lock(m_mutex);
    m_keys = std::move(keys);
    m_total = total;
    m_seenId = seen;
    m_indexed = true;
    m_built = true;
    return true;
}

void LogPositions::adjustLocked(const QVariant &time, qint64 id, qint64 by) {
    // Every key above the row has one row more (or fewer) before it.
    const auto above = std::upper_bound(m_keys.begin(), m_keys.end(), 0, [&](int, const Key &k) {
        return compareKeys(time, id, k.time, k.id) < 0;
    });
    for (auto it = above; it != m_keys.end(); ++it)
        it->before += by;
}

bool LogPositions::catchUpLocked() {
    const QString table = tableName(m_table);
    bool ok = false;
    // The highest id ever given only grows; one below what was seen is another file.
    const qint64 sequence =
        scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {table}, &ok);
    if (!ok || sequence < m_seenId) {
        m_built = false;
        return false;
    }
    if (sequence == m_seenId)
        return true;
    const DbRows r = getDatabFromSQL(QStringLiteral("SELECT id, time FROM ") + table +
                                         QStringLiteral(" WHERE id>? ORDER BY id"),
                                     {int64(m_seenId)}, DB_LOGS);
    if (!r.ok)
        return false;
    for (const DbRow &row : r.rows) {
        const qint64 id = row.value(0).toLongLong();
        adjustLocked(row.value(1), id, 1);
        ++m_total;
        m_seenId = std::max(m_seenId, id);
    }
    m_seenId = std::max(m_seenId, sequence);
    return true;
}

LogPage LogPositions::page(qint64 page) {
    std::unique_lock lock(m_mutex);
    if (!m_built || !m_indexed || !catchUpLocked()) {
        lock.unlock();
        return readLogPage(m_table, page);
    }
    LogPage out;
    out.total = m_total;
    const qint64 first = std::max<qint64>(0, (page - 1) * INT_PAGE_COUNT);
    if (first >= m_total) {
        out.ok = true;
        return out;
    }
    const qint64 count = std::min<qint64>(INT_PAGE_COUNT, m_total - first);
    // The page's oldest row, counted from the oldest end.
    const qint64 lowest = m_total - first - count;
    const auto after = std::upper_bound(m_keys.begin(), m_keys.end(), lowest,
                                        [](qint64 rank, const Key &k) { return rank < k.before; });
    const QString select = QStringLiteral("SELECT ") + selectList(m_table) +
                           QStringLiteral(" FROM ") + tableName(m_table);
    DbRows r;
    if (after == m_keys.begin()) {
        r = getDatabFromSQL(select + QStringLiteral(" ORDER BY time, id LIMIT ? OFFSET ?"),
                            {int64(count), int64(lowest)}, DB_LOGS);
    } else {
        const Key &key = *(after - 1);
        r = getDatabFromSQL(select + QStringLiteral(" WHERE (time, id)>=(?, ?) ORDER BY time, id "
                                                    "LIMIT ? OFFSET ?"),
                            {key.time, int64(key.id), int64(count), int64(lowest - key.before)},
                            DB_LOGS);
    }
    if (!r.ok)
        return out;
    out.rows.reserve(r.rows.size());
    for (auto it = r.rows.crbegin(); it != r.rows.crend(); ++it)
        out.rows.append(entryOf(m_table, *it));
    out.ok = true;
    return out;
}

std::optional<qint64> LogPositions::total() {
    {
        std::lock_guard lock(m_mutex);
        if (m_built && m_indexed && catchUpLocked())
            return m_total;
    }
    return countLogs(m_table);
}

bool LogPositions::removeRow(qint64 id) {
    const DbRows row = getDatabFromSQL(QStringLiteral("SELECT time FROM ") + tableName(m_table) +
                                           QStringLiteral(" WHERE id=?"),
                                       {int64(id)}, DB_LOGS);
    std::lock_guard lock(m_mutex);
    // Placed before it goes, so a row newer than the positions is not taken off twice.
    const bool placed = m_built && m_indexed && row.ok && catchUpLocked();
    if (!deleteLogRow(m_table, id))
        return false;
    if (placed && !row.rows.isEmpty()) {
        adjustLocked(row.rows.first().value(0), id, -1);
        --m_total;
    } else if (!row.ok) {
        m_built = false;
    }
    return true;
}

bool LogPositions::clear() {
    std::lock_guard lock(m_mutex);
    if (!clearLogs(m_table))
        return false;
    m_keys.clear();
    m_total = 0;
    // Rows the program adds from now on have higher ids.
    bool ok = false;
    const qint64 sequence = scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"),
                                   {tableName(m_table)}, &ok);
    if (ok)
        m_seenId = std::max(m_seenId, sequence);
    else
        m_built = false;
    return true;
}
