#include "dialogs/logmanagerstore.h"

#include "core/database.h"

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

void ensureLogIndexes() {
    setDatabFromSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS logs_time ON logs(time)"), {},
                    DB_LOGS);
    setDatabFromSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS err_logs_time ON err_logs(time)"),
                    {}, DB_LOGS);
}
