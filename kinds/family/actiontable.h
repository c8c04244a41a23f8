#pragma once

#include "core/actionresult.h"
#include "kinds/family/actioncall.h"

#include <functional>
#include <optional>
#include <typeindex>
#include <unordered_map>

struct Services;

// The action entry points of the kind families, one per call type. A call without an entry has
// no action yet.
class ActionTable {
public:
    template <class Call>
    using Handler = std::function<ActionResult(const Services &, const Call &)>;

    template <class Call> void set(Handler<Call> handler) {
        m_entries[std::type_index(typeid(Call))] =
            [h = std::move(handler)](const Services &s, const ActionCall &call) {
                return h(s, call.get<Call>());
            };
    }

    bool has(const ActionCall &call) const;
    // nullopt when no family has brought this action.
    std::optional<ActionResult> perform(const Services &services, const ActionCall &call) const;

private:
    std::unordered_map<std::type_index,
                       std::function<ActionResult(const Services &, const ActionCall &)>>
        m_entries;
};
