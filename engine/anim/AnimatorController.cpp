/*
 * Answers lookups on a controller description by scanning its lists: state names become indices,
 * parameters are found through the transitions that test them, and Problems gathers dangling names
 * without changing or rejecting anything.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

int AnimatorController::FindState(std::string_view state) const {
    // With duplicate names the first state wins, and the later one cannot be reached by name.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    // The first state stands in only when no default is named; a name that matches nothing gives
    // -1 instead.
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return FindState(defaultState);
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
    return std::any_of(transitions.begin(), transitions.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

bool AnimatorController::HasInteger(std::string_view integer) const {
    return std::any_of(transitions.begin(), transitions.end(),
                       [&](const AnimatorTransition& t) { return t.integer == integer; });
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> out;
    const std::string where = "controller '" + name + "': ";
    if (states.empty()) out.push_back(where + "has no states");
    if (!defaultState.empty() && FindState(defaultState) < 0)
        out.push_back(where + "default state '" + defaultState + "' does not exist");
    for (const auto& s : states)
        if (!s.exitTo.empty() && FindState(s.exitTo) < 0)
            out.push_back(where + "state '" + s.name + "' exits to missing state '" + s.exitTo +
                          "'");
    for (const auto& t : transitions) {
        // An empty source means any state, so only a named one is looked up.
        if (!t.from.empty() && FindState(t.from) < 0)
            out.push_back(where + "transition from missing state '" + t.from + "'");
        if (FindState(t.to) < 0)
            out.push_back(where + "transition to missing state '" + t.to + "'");
        // Reported because the animator skips such a transition, even when its target exists.
        if (t.trigger.empty() && t.integer.empty())
            out.push_back(where + "transition to '" + t.to + "' has no condition");
    }
    return out;
}

}  // namespace engine
