#include "kinds/family/actiontable.h"

bool ActionTable::has(const ActionCall &call) const {
    return m_entries.contains(std::type_index(call.type()));
}

std::optional<ActionResult> ActionTable::perform(const Services &services,
                                                 const ActionCall &call) const {
    const auto entry = m_entries.find(std::type_index(call.type()));
    if (entry == m_entries.end())
        return std::nullopt;
    return entry->second(services, call);
}
