// The simple clip player of menu props and stage characters: clips by name, each with its own
// time and speed, played one at a time or cross-faded. Setting a clip's speed to -1 and its
// time to its length plays it backwards, so one "Open" clip also closes a door.
//
// Playing clips advance in Update with the scaled frame time. The pose is the clip and time
// last applied to the object, which the window front end draws: a playing clip applies its
// time every frame, and Sample() applies the current time of the clip last played even when
// it has stopped.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimationWrap { Once, Loop };

class AnimationState {
  public:
    AnimationState(std::string name, float length, AnimationWrap wrap)
        : length(length), wrap(wrap), name_(std::move(name)) {}

    float length;
    AnimationWrap wrap;
    float time = 0;   // seconds into the clip; a clip plays on from where this says
    float speed = 1;  // negative plays backwards

    const std::string& name() const { return name_; }
    bool playing() const { return playing_; }
    float weight() const { return weight_; }  // 1 when playing alone; moves during a cross-fade

  private:
    friend class LegacyAnimation;
    std::string name_;
    bool playing_ = false;
    float weight_ = 0;
    float fadeTo_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
};

class LegacyAnimation : public Component {
    CHECKPOINT_COMPONENT(LegacyAnimation)
  public:
    // States stay where they are when more clips are added.
    AnimationState& AddClip(std::string name, float length,
                            AnimationWrap wrap = AnimationWrap::Once);
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    // Throws MissingReference for a clip the object does not have.
    AnimationState& operator[](std::string_view name);
    const std::deque<AnimationState>& clips() const { return clips_; }

    // Plays `name` alone: every other clip stops. A clip already playing goes on from its
    // time. A clip played once stops when it runs off either end and then rewinds to 0.
    // False, with a warning, for a clip the object does not have.
    bool Play(std::string name);
    // Fades `name` in and every other playing clip out over `seconds`.
    void CrossFade(std::string name, float seconds = 0.3f);
    // Stops every clip and rewinds it.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    void Sample();

    // Empty before anything has played.
    const std::string& poseClip() const;
    float poseTime() const { return poseTime_; }

    void Update() override;
    static void RegisterBindings(BindingBuilder<LegacyAnimation>& b);

  private:
    void Halt(AnimationState& s);
    int IndexOf(std::string_view name) const;
    // `posed`: this is the clip whose time the pose shows.
    void Advance(AnimationState& s, float seconds, bool posed);

    std::deque<AnimationState> clips_;
    int last_ = -1;  // the clip last played: the one Sample applies
    float poseTime_ = 0;
};

}  // namespace engine
