// What every picture on our screens looks like: the rule icons (men, women, weapon, glasses,
// hat, headphones, briefcase, temperature), coins and prizes, the prize wheel and its pointer,
// the ad markers, the guard's action buttons and the badge of what he holds (his hands and
// every desk object), the settings switches, stars, locks and ticks, the studio's logo, the
// players' profile pictures and the wardrobe's options. Each is a few flat shapes in one
// palette; the window draws them smooth at any size.
#pragma once

#include <string>
#include <string_view>

#include "gameplay/StaticVariables.h"

namespace engine {
struct IconDesign;
}

namespace content {

// The design of `sprite`, or null for a name that is drawn as a plain card.
const engine::IconDesign* IconDesignOf(std::string_view sprite);
// The sprite name of the picture of `tool`, the guard's bare hands or a desk object.
std::string ToolIconOf(gameplay::StaticVariables::UseableObjectType tool);
// Hands IconDesignOf to the engine, for the window to draw with.
void InstallIconDesigns();

}  // namespace content
