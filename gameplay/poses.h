// Picks the standing pose of a character: the body controller's "pose" parameter. A pose the
// designer left outside 1 to 12 is drawn at random from the eleven everyday poses.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace gameplay {

class poses : public engine::Component {
    CHECKPOINT_COMPONENT(poses)
  public:
    static constexpr int kMaxPose = 12;

    int pose = 0;

    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<poses>& b);
};

}  // namespace gameplay
