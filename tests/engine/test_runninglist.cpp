#include "engine/runninglist.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

RunningEntry entry(quint64 id) {
    RunningEntry e;
    e.entryId = id;
    e.taskId = static_cast<qint64>(id % 7);
    e.taskPath = QStringLiteral(",%1,").arg(e.taskId);
    return e;
}

QList<quint64> ids(const RunningList &list) {
    QList<quint64> out;
    for (const RunningEntry &e : list.toList())
        out.append(e.entryId);
    return out;
}

} // namespace

// Holes left by removals are closed up now and then; the arming order and the lookups by id
// must survive that, whatever was removed.
TEST(RunningList, KeepsArmingOrderAndLookupsThroughRemovals) {
    RunningList list;
    QList<quint64> expected;
    for (quint64 id = 1; id <= 300; ++id) {
        list.append(entry(id));
        expected.append(id);
    }
    const QList<RunningEntry> before = list.toList();
    for (quint64 id = 1; id <= 300; id += 2) {
        EXPECT_TRUE(list.remove(id));
        expected.removeOne(id);
    }
    EXPECT_FALSE(list.remove(1));
    EXPECT_EQ(before.size(), 300); // a copy taken earlier is not changed
    const QList<quint64> removed =
        list.removeIf([](const RunningEntry &e) { return e.taskId == 3; });
    QList<quint64> threes;
    for (qsizetype i = expected.size() - 1; i >= 0; --i) {
        if (expected.at(i) % 7 == 3)
            threes.append(expected.at(i));
    }
    EXPECT_EQ(removed, threes); // last to first
    for (const quint64 id : threes)
        expected.removeOne(id);
    for (quint64 id = 301; id <= 310; ++id) {
        list.append(entry(id));
        expected.append(id);
    }
    EXPECT_EQ(ids(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    for (quint64 id = 1; id <= 310; ++id)
        EXPECT_EQ(list.contains(id), expected.contains(id)) << id;
    EXPECT_EQ(list.countIf([](const RunningEntry &e) { return e.taskId == 3; }),
              static_cast<int>(std::count_if(expected.cbegin(), expected.cend(),
                                             [](quint64 id) { return id % 7 == 3; })));
}
