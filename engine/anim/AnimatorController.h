// The designer's description of how a character or prop animates: its states with their clip
// lengths and timed events, the state it starts in, and the transitions that triggers and
// integer parameters fire. Every client cloned from one character template uses the same
// description, so animators share it as std::shared_ptr<const AnimatorController>.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bindings.h"

namespace engine {

// A moment of a clip that calls a designer-bound operation on the animated object, such as
// the instant a hammer blow lands.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string op{};
    std::optional<BindArg> arg{};
};

struct AnimatorState {
    std::string name{};
    float length = 1;  // clip length in seconds
    bool loop = false;
    std::vector<AnimationEvent> events{};  // in time order
    // Where a non-looping state goes when its clip ends (a hit returns to "Idle"); without
    // one the state holds its last pose.
    std::string exitTo{};
};

// Fires when its trigger is set, its integer parameter has the value `equals`, or both,
// as the transition names. A transition with neither never fires.
struct AnimatorTransition {
    std::string from{};  // empty: from any state
    std::string to{};
    std::string trigger{};
    std::string integer{};
    int equals = 0;
    float duration = 0;  // cross-fade seconds
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view state) const;  // -1 when there is none
    int defaultStateIndex() const;                // -1 when there is none
    // Parameters exist by being tested: a trigger or integer no transition reads is unknown.
    bool HasTrigger(std::string_view trigger) const;
    bool HasInteger(std::string_view integer) const;
    // Names that point at no state, as lines for the log; empty when the description is sound.
    std::vector<std::string> Problems() const;
};

}  // namespace engine
