/*
 * Binds a light's settings by name, each directly to its member, in one chained call.
 */
#include "engine/Light.h"

namespace engine {

void Light::RegisterBindings(BindingBuilder<Light>& b) {
    b.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
