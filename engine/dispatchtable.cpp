#include "engine/dispatchtable.h"

std::optional<ActionResult> ActionTable::perform(const Services &services,
                                                 const ActionCall &call) const {
    const auto &entry = m_entries[call.index()];
    if (!entry)
        return std::nullopt;
    return entry(services, call);
}
