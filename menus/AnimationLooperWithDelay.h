// Plays one clip of a prop's animation over and over with a pause between the loops (a
// waving mascot, a bouncing play button), eased by a curve. Switched off, the pose goes back
// to the clip's start.
#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LegacyAnimation;
}

namespace menus {

class AnimationLooperWithDelay : public engine::Component {
    CHECKPOINT_COMPONENT(AnimationLooperWithDelay)
  public:
    engine::Ref<engine::LegacyAnimation> anim;
    std::string clipName;
    float delayBetweenLoops = 1;
    bool playOnStart = true;
    bool useEase = true;
    engine::Ease easeCurve = engine::Ease::InOutSine;
    bool isPlaying = false;

    void PlayLoop();
    void StopLoop();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterBindings(engine::BindingBuilder<AnimationLooperWithDelay>& b);

  private:
    engine::Sequence Loop();
    engine::Sequence PlayNextFrame();
    bool started_ = false;
};

}  // namespace menus
