#include "app/taskforest.h"

#include "core/database.h"

TaskForest readTaskForest(double now) {
    TaskForest forest;
    // The id breaks ties so that equal times list in the order the tasks were made.
    const DbRows rows = getDatabFromSQL(
        QStringLiteral("SELECT id, name, parent, describe, type, start_time, period, timec, "
                       "status, after_time FROM task ORDER BY start_time, after_time, id"),
        {}, DB_TASK);
    forest.ok = rows.ok;
    forest.error = rows.error;
    if (!rows.ok)
        return forest;
    forest.tasks.reserve(rows.rows.size());
    QList<int> expired;
    for (const DbRow &r : rows.rows) {
        TreeTask t;
        t.id = r.value(0).toLongLong();
        t.name = r.value(1).toString();
        t.parent = r.value(2).toLongLong();
        t.describe = r.value(3).toString();
        t.kind = r.value(4).toInt();
        t.start_time = r.value(5).toDouble();
        t.period = r.value(6).toLongLong();
        t.timec = r.value(7).toLongLong();
        t.status = r.value(8).toInt();
        t.after_time = r.value(9).toLongLong();
        const int index = static_cast<int>(forest.tasks.size());
        if (t.parent == 0)
            (t.start_time > now ? forest.roots : expired).append(index);
        else
            forest.childrenOf[t.parent].append(index);
        forest.tasks.append(std::move(t));
    }
    forest.roots.append(expired);
    return forest;
}
