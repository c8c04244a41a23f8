#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

// One armed timer as the timer panel shows it.
struct RunningEntry {
    quint64 entryId = 0; // unique; a run removes only its own entry
    qint64 taskId = 0;
    QString taskPath;      // ",5,12,20,": the main task first, this task last
    double dueTime = 0;    // wall time of arming + delay, seconds since the epoch
    qint64 runsLeft = 0;   // this run included
    qint64 deadlineMs = 0; // when it fires, on the elapsed clock, rounded up
    qint64 deadlineNs = 0; // the same in nanoseconds: the run never begins before it
    qint64 armedNs = 0;    // the elapsed clock when it was armed
    qint64 asleepNs = 0;   // the clock's time asleep when it was armed
};

// The running list in arming order, with lookups by entry id in a hash. Removed entries leave a
// hole until half the slots are holes, so removing one costs no shifting of the others.
class RunningList {
public:
    void append(const RunningEntry &entry);
    bool contains(quint64 entryId) const;
    bool remove(quint64 entryId);
    // Walks from the last entry to the first; the ids of those removed, in that order.
    QList<quint64> removeIf(const std::function<bool(const RunningEntry &)> &matches);
    int countIf(const std::function<bool(const RunningEntry &)> &matches) const;
    void clear();
    // The entry's timer has been handed to its run: it waits no more, though it stays listed
    // until the run ends.
    void markFired(quint64 entryId);
    // The waiting entry due first (the first armed of those due together); null when none waits.
    const RunningEntry *earliestWaiting() const;

    // Shared until the list changes, so repeated copies cost nothing.
    QList<RunningEntry> toList() const;
    qsizetype size() const { return static_cast<qsizetype>(m_index.size()); }
    bool isEmpty() const { return m_index.empty(); }

private:
    void changed();
    void compact();

    std::vector<RunningEntry> m_slots; // entryId 0 marks a hole
    std::unordered_map<quint64, std::size_t> m_index;
    std::set<std::pair<qint64, quint64>> m_waiting; // deadline, entry id
    mutable QList<RunningEntry> m_copy;
    mutable bool m_copyValid = true;
};
