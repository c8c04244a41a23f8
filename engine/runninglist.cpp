#include "engine/runninglist.h"

void RunningList::append(const RunningEntry &entry) {
    m_index.emplace(entry.entryId, m_slots.size());
    m_slots.push_back(entry);
    m_waiting.emplace(entry.deadlineNs, entry.entryId);
    changed();
}

bool RunningList::contains(quint64 entryId) const {
    return m_index.count(entryId) != 0;
}

bool RunningList::remove(quint64 entryId) {
    const auto it = m_index.find(entryId);
    if (it == m_index.end())
        return false;
    m_waiting.erase({m_slots[it->second].deadlineNs, entryId});
    m_slots[it->second] = RunningEntry{};
    m_index.erase(it);
    changed();
    compact();
    return true;
}

QList<quint64> RunningList::removeIf(const std::function<bool(const RunningEntry &)> &matches) {
    QList<quint64> removed;
    for (std::size_t i = m_slots.size(); i-- > 0;) {
        RunningEntry &slot = m_slots[i];
        if (slot.entryId == 0 || !matches(slot))
            continue;
        removed.append(slot.entryId);
        m_waiting.erase({slot.deadlineNs, slot.entryId});
        m_index.erase(slot.entryId);
        slot = RunningEntry{};
    }
    if (!removed.isEmpty()) {
        changed();
        compact();
    }
    return removed;
}

int RunningList::countIf(const std::function<bool(const RunningEntry &)> &matches) const {
    int count = 0;
    for (const RunningEntry &slot : m_slots) {
        if (slot.entryId != 0 && matches(slot))
            ++count;
    }
    return count;
}

void RunningList::clear() {
    m_slots.clear();
    m_index.clear();
    m_waiting.clear();
    changed();
}

void RunningList::markFired(quint64 entryId) {
    const auto it = m_index.find(entryId);
    if (it != m_index.end())
        m_waiting.erase({m_slots[it->second].deadlineNs, entryId});
}

const RunningEntry *RunningList::earliestWaiting() const {
    if (m_waiting.empty())
        return nullptr;
    return &m_slots[m_index.at(m_waiting.begin()->second)];
}

QList<RunningEntry> RunningList::toList() const {
    if (!m_copyValid) {
        m_copy.clear();
        m_copy.reserve(size());
        for (const RunningEntry &slot : m_slots) {
            if (slot.entryId != 0)
                m_copy.append(slot);
        }
        m_copyValid = true;
    }
    return m_copy;
}

void RunningList::changed() {
    m_copyValid = false;
}

void RunningList::compact() {
    while (!m_slots.empty() && m_slots.back().entryId == 0)
        m_slots.pop_back();
    if (m_slots.size() < 64 || m_index.size() * 2 > m_slots.size())
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].entryId == 0)
            continue;
        if (kept != i)
            m_slots[kept] = std::move(m_slots[i]);
        m_index[m_slots[kept].entryId] = kept;
        ++kept;
    }
    m_slots.resize(kept);
}
