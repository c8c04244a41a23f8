#pragma once

#include "core/actionresult.h"
#include "engine/dispatchcalls.h"
#include "platform/services.h"

#include <array>
#include <functional>
#include <optional>

// The action entry points of the kind families, one per typed call. A family registers the
// actions it brings; a call without an entry has no action yet.
class ActionTable {
public:
    template <class Call>
    using Handler = std::function<ActionResult(const Services &, const Call &)>;

    template <class Call> void set(Handler<Call> handler) {
        m_entries[indexOf<Call>()] = [h = std::move(handler)](const Services &s,
                                                              const ActionCall &call) {
            return h(s, std::get<Call>(call));
        };
    }

    bool has(const ActionCall &call) const { return bool(m_entries[call.index()]); }
    // nullopt when no family has brought this action.
    std::optional<ActionResult> perform(const Services &services, const ActionCall &call) const;

private:
    template <class Call> static std::size_t indexOf() {
        return ActionCall(std::in_place_type<Call>).index();
    }

    std::array<std::function<ActionResult(const Services &, const ActionCall &)>,
               std::variant_size_v<ActionCall>>
        m_entries;
};

// Every family's actions; the table the program runs with.
void registerFamilyActions(ActionTable &table);
