#include "engine/Text.h"

#include "engine/Inspect.h"

namespace engine {

void Text::InspectFields(nlohmann::json& fields) const {
    Field(fields, "text", text);
    Field(fields, "color", color);
    Field(fields, "fontSize", fontSize);
}

}  // namespace engine
