#include "kinds/family/familyregistry.h"

void FamilyRegistry::add(FamilyRow row) {
    // A kind claimed twice keeps its first row; the registry test reports the second.
    for (int kind : row.kinds)
        m_rowOfKind.try_emplace(kind, m_rows.size());
    m_rows.push_back(std::move(row));
}

const FamilyRow *FamilyRegistry::rowOf(int kind) const {
    const auto it = m_rowOfKind.find(kind);
    return it == m_rowOfKind.end() ? nullptr : &m_rows[it->second];
}
