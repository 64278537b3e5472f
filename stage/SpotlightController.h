// A stage spotlight that swings to and fro about `rotationAxis`, `maxAngle` degrees either side
// of where it was hung, at `rotationSpeed` degrees per second, and steps through its colours
// every `colorChangeInterval` seconds.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace stage {

class SpotlightController : public engine::Component {
    CHECKPOINT_COMPONENT(SpotlightController)
  public:
    glm::vec3 rotationAxis{0, 1, 0};
    float maxAngle = 45;
    float rotationSpeed = 30;
    std::vector<glm::vec4> lightColors;
    float colorChangeInterval = 2;

    engine::Ref<engine::Light> spotLight;
    int currentColorIndex = 0;
    float colorTimer = 0;
    float angleTimer = 0;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Where the swing is, in degrees from the hanging turn.
    float SwingAngle() const;

    void Start() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<SpotlightController>& b);
};

}  // namespace stage
