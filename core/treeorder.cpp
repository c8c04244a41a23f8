#include "core/treeorder.h"

void TreeOrder::arrange(int count, const std::function<qint64(int)> &parentOf,
                        const std::function<bool(int)> &isFuture) {
    roots.clear();
    childIndexes.clear();
    childRange.clear();
    QList<int> expired;
    for (int i = 0; i < count; ++i) {
        const qint64 parent = parentOf(i);
        if (parent == 0)
            (isFuture(i) ? roots : expired).append(i);
        else
            ++childRange[parent].second;
    }
    roots.append(expired);

    // Counted first, then each child put in its parent's run: no list per parent.
    int next = 0;
    for (auto it = childRange.begin(); it != childRange.end(); ++it) {
        it->first = next;
        next += it->second;
        it->second = 0;
    }
    childIndexes.resize(next);
    for (int i = 0; i < count; ++i) {
        const qint64 parent = parentOf(i);
        if (parent == 0)
            continue;
        std::pair<int, int> &range = childRange[parent];
        childIndexes[range.first + range.second++] = i;
    }
}

void TreeOrder::walk(const QList<int> &from, const std::function<qint64(int)> &idOf,
                     const std::function<void(int index, int level)> &visit) const {
    QList<std::pair<int, int>> stack;
    for (auto it = from.crbegin(); it != from.crend(); ++it)
        stack.append({*it, 0});
    while (!stack.isEmpty()) {
        const auto [index, level] = stack.takeLast();
        visit(index, level);
        const std::span<const int> children = childrenOf(idOf(index));
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.append({*c, level + 1});
    }
}
