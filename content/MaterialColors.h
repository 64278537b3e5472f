// What colour each of the game's materials is: the building, the desk and its tools, the shop,
// and every colour in the clients' palettes (skin, eyes, hair, clothes). Names are read by
// their words, so "jacket_leather_black" is black and "skin_tan" a tan skin.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/render/MaterialColors.h"

namespace content {

// The colour of `material`, or nothing for a name the designer data does not know.
std::optional<glm::vec4> MaterialColor(std::string_view material);
// What the surface of `material` is like, by the first word in its name that says so
// ("desk_wood" is wood, "door_glass" glass); plain when none does.
engine::Surface MaterialSurface(std::string_view material);
// Hands MaterialColor and MaterialSurface to the engine, for the window to draw with.
void InstallMaterialColors();

}  // namespace content
