// The hooks that tool and desk-object animations call from their clip events: the frame where
// a hammer, bat or glove blow lands, and the frame where a video-only desk object is asked for.
// It sits on the animated object and passes the moment on to the guard.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace gameplay {

class PlayerInfo;

class AnimationEvents : public engine::Component {
    CHECKPOINT_COMPONENT(AnimationEvents)
  public:
    // The blow lands: the guard's hit on the client at the desk starts now.
    void Hit_AI();
    // The guard reaches for the object, as if the grab button had been pressed.
    void ShowRewardedAdFor_UseableObjectByVideo();

    static void RegisterBindings(engine::BindingBuilder<AnimationEvents>& b);
};

}  // namespace gameplay
