#include "engine/Light.h"

#include "engine/Inspect.h"

namespace engine {

void Light::InspectFields(nlohmann::json& fields) const {
    Field(fields, "type", type);
    Field(fields, "color", color);
    Field(fields, "intensity", intensity);
    Field(fields, "range", range);
    Field(fields, "spotAngle", spotAngle);
}

}  // namespace engine
