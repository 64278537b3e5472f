// Shakes its object (usually the camera) for a moment: on each frame it is thrown off its
// resting place and turn by a random amount that starts at `shakeIntensity` and falls by
// `shakeDecay` per frame until nothing is left. A shake asked for while one runs is not
// started again, though the resting place is taken anew.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace stage {

class ShakeCamera : public engine::Component {
    CHECKPOINT_COMPONENT(ShakeCamera)
  public:
    bool shakePosition = false;
    bool shakeRotation = false;
    float shakeIntensity = 0.5f;
    float shakeDecay = 0.02f;
    glm::vec3 OriginalPos{0.0f};
    glm::quat OriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool isShakeRunning = false;

    // Bound to whatever shakes the stage (an explosion, a fall).
    void DoShake();

    static void RegisterBindings(engine::BindingBuilder<ShakeCamera>& b);

  private:
    engine::Sequence Shake();
    glm::vec3 InsideSphere(float radius);
};

}  // namespace stage
