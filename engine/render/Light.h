// A light in the scene, such as the stage's swinging spotlight. The model keeps its settings;
// the window front end lights the scene with them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
    CHECKPOINT_COMPONENT(Light)
  public:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // degrees across the cone, spot lights

    static void RegisterBindings(BindingBuilder<Light>& b);
};

}  // namespace engine
