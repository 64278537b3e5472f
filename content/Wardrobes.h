// The item models our character artists placed on the men's and the women's body, slot by
// slot, with the empty entries that decide how often each slot stays empty. A character
// template starts from one of these and swaps out the slots that make the person stand out.
//
// Weapon models carry the names "Weapon_1" to "Weapon_7", "Umbrella_1" and "Umbrella_2", and
// the bees "Bee": the guard's paid use of a client's own weapon or bees is saved under the
// client's name followed by that model name. In every weapon slot entry 0 is empty and entry 1
// a weapon, and in the glasses slot entry 1 is a pair of glasses: the tutorial's two scripted
// clients are dressed from exactly those entries.
#pragma once

#include <vector>

#include "content/ClientDesign.h"

namespace content {

std::vector<SlotDesign> MensWardrobe();
std::vector<SlotDesign> WomensWardrobe();

}  // namespace content
