/*
 * Publishes the light's settings by name through the bindings; nothing is computed from them here.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::RegisterBindings(BindingBuilder<Light>& b) {
    b.Field("type", &Light::type);
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
    b.Field("range", &Light::range);
    b.Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
