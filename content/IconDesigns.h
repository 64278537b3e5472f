// What every picture on our screens looks like: the rule icons (men, women, weapon, glasses,
// hat, headphones, briefcase, temperature), coins and prizes, the prize wheel and its pointer,
// the ad markers, the guard's action buttons, the settings switches, stars, locks and ticks,
// the studio's logo and the players' profile pictures. Each is a few flat shapes in one
// palette; the window draws them smooth at any size.
#pragma once

#include <string_view>

namespace engine {
struct IconDesign;
}

namespace content {

// The design of `sprite`, or null for a name that is drawn as a plain card.
const engine::IconDesign* IconDesignOf(std::string_view sprite);
// Hands IconDesignOf to the engine, for the window to draw with.
void InstallIconDesigns();

}  // namespace content
