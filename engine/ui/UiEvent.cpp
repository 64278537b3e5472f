/*
 * Carries out single handlers of a UI event, either an operation sent by name to an object or a
 * piece of code, and logs what goes wrong.
 */
#include "engine/ui/UiEvent.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

// Copes with a missing target, because Call uses it to word that very warning.
std::string UiBinding::Describe() const {
    std::string s = (target ? target->name : std::string("<missing>")) + "." + operation;
    if (argument) s += "(" + ArgAsString(*argument) + ")";
    if (passEventValues) s += "(value)";
    return s;
}

void UiBinding::Call(const BindArgs& eventValues) const {
    GameObject* g = target.get();
    if (!g) {
        LogWarning("UI binding " + Describe() + ": its object is gone");
        return;
    }
    BindArgs args;
    if (argument) args.push_back(*argument);
    // The event's values replace the fixed argument when both are set.
    if (passEventValues) args = eventValues;
    std::string problem;
    // Zero means no component took the call; a reported problem is preferred to the general
    // message.
    if (SendMessage(*g, operation, args, &problem) == 0)
        LogWarning("UI binding " + Describe() + ": " +
                   (problem.empty() ? "no component of '" + g->name + "' offers it" : problem));
}

void RunUiListener(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogError(std::string("UI handler failed: ") + e.what());
    }
}

}  // namespace engine
