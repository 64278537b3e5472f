// The animation controller on a character, a tool model or an animated panel: which state of
// its controller description plays, how far into the clip it is, and the triggers and integer
// parameters that move it between states. Clip events call designer-bound operations on the
// components of this object (a tool's hit event starts the blow on the client).
//
// It advances in Update with the scaled frame time times `speed`, so a paused game freezes
// every animation; a disabled animator does not advance. Deactivating the object or disabling
// the animator sends it back to the default state and drops pending triggers (integer
// parameters keep their values), so a panel shown again starts from its first state.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
    CHECKPOINT_COMPONENT(Animator)
  public:
    float speed = 1;  // negative speeds count as 0: controller clips only play forward

    // Enters the default state; problems in the description are logged as warnings.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Plays `state` from its start, even when it is already playing. An unknown state is
    // refused with a warning and the animator carries on as it was.
    void Play(std::string state);
    // As Play, blending out of the previous state over `seconds`.
    void CrossFade(std::string state, float seconds);
    // Holds the current pose; transitions and events wait for the next Play or CrossFade.
    void StopPlayback();

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string trigger);
    void ResetTrigger(std::string trigger);
    bool GetTrigger(std::string_view trigger) const { return triggers_.contains(trigger); }
    void SetInteger(std::string integer, int value);
    int GetInteger(std::string_view integer) const;  // 0 until set

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Fraction of the clip played; looping states count on (2.25: a quarter into the third
    // loop), non-looping ones stop at 1.
    float normalizedTime() const;
    bool isInTransition() const { return fadeFrom_ >= 0; }
    bool playing() const { return state_ >= 0 && playing_; }

    void Update() override;
    void OnDisable() override;
    static void RegisterBindings(BindingBuilder<Animator>& b);

  private:
    void Enter(int state, float fadeSeconds);
    void EnterDefault();
    void Advance(float seconds);
    void FireTransition();
    // False when an event's operation moved the animator to another state or switched it off.
    bool FireEvents(const AnimatorState& s, float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    float time_ = 0;  // seconds into the current loop of the clip
    int loops_ = 0;
    bool atClipStart_ = true;  // events at time 0 are still due
    bool playing_ = true;
    unsigned entries_ = 0;  // counts state changes, so events can tell one happened
    int fadeFrom_ = -1;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> integers_;
    // The last look for a transition found none, and neither the state nor a parameter has
    // changed since: the next look would find none either.
    bool settled_ = false;
};

}  // namespace engine
