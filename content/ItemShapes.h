// What the things people wear look like, model by model: every hair cut its own shape, clothes
// cut to the rounded body (a little larger over the trunk, the shoulders, the arms and the
// legs), and the worn things shaped like what they are: caps with a brim, glasses with two rims
// and a bridge, headphones with a band and two cups, a briefcase with a handle. Each look sits
// on its slot's anchor on the body, and on the shop's shelf alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshShape.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content {

// An item's parts and the materials of its details. Parts in slot 0 take the item's own
// colour (the one its palette recolours); parts in slot 1 and up are its details (lenses,
// clasps, soles, a hat's band), in `details` in slot order, which no palette changes.
struct ItemLook {
    engine::MeshShape shape;
    std::vector<std::string> details;
};

// The look of `model` (a model name such as "Hair_Bun" or "Cap_Baseball") worn in a slot of
// `type`. A model the wardrobes do not know looks like the first of its kind.
ItemLook LookOf(gameplay::StaticVariables::ItemType type, std::string_view model);

// Draws `look` on `g` in `material` and its details' materials.
engine::MeshRenderer& WearLook(engine::GameObject& g, std::string material, ItemLook look);

}  // namespace content
