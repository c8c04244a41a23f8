#include "app/taskforest.h"

#include "core/database.h"
#include "core/storedvalues.h"

#include <limits>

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
    static const QVariant none;
    for (const DbRow &r : rows.rows) {
        // Read in place: a hundred thousand rows of ten values each.
        const auto value = [&r](int i) -> const QVariant & {
            return i < r.size() ? r.at(i) : none;
        };
        TreeTask t;
        t.id = value(0).toLongLong();
        t.name = value(1).toString();
        t.parent = value(2).toLongLong();
        t.describe = value(3).toString();
        t.kind = storedKind(value(4));
        t.start_time = storedTime(value(5));
        t.period = storedWhole(value(6), 0, MAX_STORED_SECONDS, 0);
        t.timec = storedWhole(value(7), 0, std::numeric_limits<qint64>::max(), 1);
        t.status = static_cast<int>(storedWhole(value(8), 0, 1, 0));
        t.after_time = storedWhole(value(9), 0, MAX_STORED_SECONDS, 0);
        forest.tasks.append(std::move(t));
    }
    const QList<TreeTask> &tasks = forest.tasks;
    forest.arrange(
        static_cast<int>(tasks.size()), [&tasks](int i) { return tasks.at(i).parent; },
        [&tasks, now](int i) { return tasks.at(i).start_time > now; });
    return forest;
}
