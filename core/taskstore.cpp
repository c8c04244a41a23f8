#include "core/taskstore.h"

#include "core/database.h"
#include "core/diag.h"
#include "core/logbacklog.h"
#include "core/storedvalues.h"

#include <QDateTime>

#include <limits>

namespace {

const QString TASK_COLUMNS = QStringLiteral(
    "id, name, parent, describe, type, command, parameter1, parameter2, parameter3, object, "
    "start_time, after_time, period, timec, result, beep, status, note");

QVariant at(const TaskValues &v, int i) {
    return i < v.size() ? v.at(i) : QVariant();
}

QString text(const TaskValues &v, int i) {
    const QVariant x = at(v, i);
    return x.isNull() ? QString() : x.toString();
}

qint64 integer(const TaskValues &v, int i, qint64 fallback = 0) {
    bool ok = false;
    const qint64 n = at(v, i).toLongLong(&ok);
    if (ok)
        return n;
    const double d = at(v, i).toDouble(&ok);
    return ok ? static_cast<qint64>(d) : fallback;
}

double real(const TaskValues &v, int i) {
    return at(v, i).toDouble();
}

QString str(const QVariant &v) {
    return v.isNull() ? QString() : v.toString();
}

void clampNote(qint64 id, const char *column, const QVariant &stored, const QString &taken) {
    diag::write(QStringLiteral("task %1: %2 %3 is out of range; taken as %4")
                    .arg(QString::number(id), QLatin1String(column), storedText(stored), taken));
}

TaskRow rowFrom(const DbRow &r) {
    TaskRow t;
    t.id = r.value(0).toLongLong();
    t.name = str(r.value(1));
    t.parent = storedWhole(r.value(2), std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max(), 0);
    t.describe = str(r.value(3));
    t.type = storedKind(r.value(4));
    if (t.type == INT_INVALID_KIND)
        t.storedType = storedText(r.value(4));
    t.command = str(r.value(5));
    t.parameter1 = str(r.value(6));
    t.parameter2 = str(r.value(7));
    t.parameter3 = str(r.value(8));
    t.object = str(r.value(9));
    bool clamped = false;
    t.start_time = storedTime(r.value(10), &clamped);
    if (clamped)
        clampNote(t.id, "start_time", r.value(10), QString::number(t.start_time, 'f', 0));
    t.after_time = storedWhole(r.value(11), 0, MAX_STORED_SECONDS, 0, &clamped);
    if (clamped)
        clampNote(t.id, "after_time", r.value(11), QString::number(t.after_time));
    t.period = storedWhole(r.value(12), 0, MAX_STORED_SECONDS, 0, &clamped);
    if (clamped)
        clampNote(t.id, "period", r.value(12), QString::number(t.period));
    t.timec = storedWhole(r.value(13), 0, std::numeric_limits<qint64>::max(), 1, &clamped);
    if (clamped)
        clampNote(t.id, "timec", r.value(13), QString::number(t.timec));
    t.result = str(r.value(14));
    t.beep = str(r.value(15));
    t.status = static_cast<int>(storedWhole(r.value(16), 0, 1, 0));
    t.note = str(r.value(17));
    return t;
}

} // namespace

bool createTask(const TaskValues &v, qint64 *newId) {
    return setDatabFromSQL(
        QStringLiteral("INSERT INTO task (name, parent, type, describe, start_time, period, timec, "
                       "after_time, result, beep, note, status, command, parameter1, parameter2, "
                       "parameter3, object) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"),
        {text(v, TV_NAME), integer(v, TV_PARENT), integer(v, TV_KIND), text(v, TV_DESCRIBE),
         real(v, TV_START_TIME), integer(v, TV_PERIOD), integer(v, TV_TIMEC, 1),
         integer(v, TV_AFTER_TIME), text(v, TV_RESULT), text(v, TV_BEEP), text(v, TV_NOTE),
         integer(v, TV_STATUS), text(v, TV_COMMAND), text(v, TV_PARAMETER1), text(v, TV_PARAMETER2),
         text(v, TV_PARAMETER3), text(v, TV_OBJECT)},
        DB_TASK, newId);
}

bool updateTask(qint64 id, const TaskValues &v, int base) {
    QVariantList values = {
        text(v, TV_NAME),          integer(v, TV_KIND),   text(v, TV_DESCRIBE),
        real(v, TV_START_TIME),    integer(v, TV_PERIOD), integer(v, TV_TIMEC, 1),
        integer(v, TV_AFTER_TIME), text(v, TV_RESULT),    text(v, TV_BEEP),
        text(v, TV_NOTE),          integer(v, TV_STATUS)};
    QString sql = QStringLiteral("UPDATE task SET name=?, type=?, describe=?, start_time=?, "
                                 "period=?, timec=?, after_time=?, result=?, beep=?, note=?, "
                                 "status=?");
    if (base == 0) {
        sql += QStringLiteral(", command=?, parameter1=?, parameter2=?, parameter3=?, object=?");
        values << text(v, TV_COMMAND) << text(v, TV_PARAMETER1) << text(v, TV_PARAMETER2)
               << text(v, TV_PARAMETER3) << text(v, TV_OBJECT);
    }
    sql += QStringLiteral(" WHERE id=?");
    values << id;
    return setDatabFromSQL(sql, values, DB_TASK);
}

void addexecuteTaskLogs(qint64 taskId, const QString &name, int kind, int status) {
    logbacklog::write(QStringLiteral("INSERT INTO logs (task_id, task_type, name, time, status) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {taskId, kind, name, QDateTime::currentMSecsSinceEpoch() / 1000.0, status});
}

void addErrorLogs(qint64 taskId, const QString &name, int kind, const QString &error) {
    logbacklog::write(QStringLiteral("INSERT INTO err_logs (task_id, task_type, name, describe, "
                                     "time) VALUES (?, ?, ?, ?, ?)"),
                      {taskId, kind, name, error, QDateTime::currentMSecsSinceEpoch() / 1000.0});
}

std::optional<TaskRow> readTask(qint64 id, QString *error) {
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT %1 FROM task WHERE id=?").arg(TASK_COLUMNS), {id}, DB_TASK);
    if (error)
        *error = r.error;
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    return rowFrom(r.rows.first());
}

QList<TaskRow> readFollowingChildren(qint64 parentId, const QString &actionValue, bool *ok) {
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT %1 FROM task WHERE parent=? AND status=1 AND (result='' OR result "
                       "IS NULL OR result=?) ORDER BY after_time, id")
            .arg(TASK_COLUMNS),
        {parentId, actionValue}, DB_TASK);
    if (ok)
        *ok = r.ok;
    QList<TaskRow> out;
    for (const DbRow &row : r.rows)
        out.append(rowFrom(row));
    return out;
}

QList<TaskRow> readChildren(qint64 parentId, bool *ok) {
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT %1 FROM task WHERE parent=? ORDER BY start_time, after_time")
            .arg(TASK_COLUMNS),
        {parentId}, DB_TASK);
    if (ok)
        *ok = r.ok;
    QList<TaskRow> out;
    for (const DbRow &row : r.rows)
        out.append(rowFrom(row));
    return out;
}

QList<TaskRow> readAllTasks(bool *ok, QString *error) {
    const DbRows r = getDatabFromSQL(
        QStringLiteral("SELECT %1 FROM task ORDER BY start_time, after_time, id").arg(TASK_COLUMNS),
        {}, DB_TASK);
    if (ok)
        *ok = r.ok;
    if (error)
        *error = r.error;
    QList<TaskRow> out;
    out.reserve(r.rows.size());
    for (const DbRow &row : r.rows)
        out.append(rowFrom(row));
    return out;
}

std::optional<QList<DueMainTask>> readDueMainTasks(double after, QString *error) {
    const DbRows rows = getDatabFromSQL(
        QStringLiteral("SELECT id, start_time, timec, name FROM task WHERE status=1 "
                       "AND parent=0 AND start_time>? ORDER BY start_time, id"),
        {after}, DB_TASK);
    if (!rows.ok) {
        if (error)
            *error = rows.error;
        return std::nullopt;
    }
    QList<DueMainTask> out;
    out.reserve(rows.rows.size());
    for (const DbRow &r : rows.rows)
        out.append({r.value(0).toLongLong(), storedTime(r.value(1)),
                    storedWhole(r.value(2), 0, std::numeric_limits<qint64>::max(), 1),
                    r.value(3).toString()});
    return out;
}

std::optional<qint64> readParentOf(qint64 id) {
    const DbRows rows =
        getDatabFromSQL(QStringLiteral("SELECT parent FROM task WHERE id=?"), {id}, DB_TASK);
    if (!rows.ok || rows.rows.isEmpty())
        return std::nullopt;
    return rows.rows.first().value(0).toLongLong();
}

std::optional<QHash<qint64, qint64>> readParentLinks() {
    const DbRows rows = getDatabFromSQL(QStringLiteral("SELECT id, parent FROM task"), {}, DB_TASK);
    if (!rows.ok)
        return std::nullopt;
    QHash<qint64, qint64> parents;
    parents.reserve(rows.rows.size());
    for (const DbRow &r : rows.rows)
        parents.insert(r.value(0).toLongLong(), r.value(1).toLongLong());
    return parents;
}
