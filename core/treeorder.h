#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <span>
#include <utility>

// The order in which the task tree lists tasks: the future main tasks, soonest first, then the
// expired ones, oldest first, each followed by its children depth first. Built over tasks read in
// start_time, after_time, id order, which is the order of every parent's children. A task whose
// parent is not reachable from a main task is not listed.
struct TreeOrder {
    QList<int> roots; // indexes of the main tasks

    // Arranges count tasks; parentOf(i) is 0 for a main task, isFuture(i) asked of main tasks.
    void arrange(int count, const std::function<qint64(int)> &parentOf,
                 const std::function<bool(int)> &isFuture);

    // Indexes of the children of a task, in order.
    std::span<const int> childrenOf(qint64 parentId) const {
        const auto it = childRange.constFind(parentId);
        if (it == childRange.cend())
            return {};
        return std::span<const int>(childIndexes.constData() + it->first, it->second);
    }

    // Visits the tree below the given roots depth first, in order; level 0 is a root's. Without
    // recursion, so a chain of any depth is safe. idOf(i) is the id of task i.
    void walk(const QList<int> &from, const std::function<qint64(int)> &idOf,
              const std::function<void(int index, int level)> &visit) const;

    // The children of every parent side by side; a parent's run starts at its first index.
    QList<int> childIndexes;
    QHash<qint64, std::pair<int, int>> childRange; // parent id -> first index, count
};
