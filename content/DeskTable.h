// The guard's desk: the table top with one object for every tool he can take into his hand,
// from the scanner to the eggs tray, each named after its tool ("Scanner", "StampAccept",
// "FullScanner"...). The eight working tools lie in the front row and always stay; the fun
// objects lie in the back row and take turns, three at a time (the building decides which).
// The jet pack, the bazooka and the bulldog are only handed out after a rewarded video.
//
// Table index i holds the object of tool number i + 1; index 0, the bare hands, is an empty
// place on the desk. There is no desk object for the tattoo remover: the guard has no model of
// it to hold, so it is not offered.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshShape.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {
class BuildingInfo;
}

namespace content {

struct DeskObjectDesign {
    gameplay::StaticVariables::UseableObjectType tool;
    const char* caption;  // what the crosshair says over it
    glm::vec3 at;         // where it lies, in the scene
    bool byVideo;         // handed out only after a rewarded video
};

// The desk objects in table order, the scanner first (table index 1).
const std::vector<DeskObjectDesign>& DeskObjectDesigns();

// How a desk object looks lying on the desk top (which is 0.05 below its centre), and in the
// guard's hand.
engine::MeshShape DeskObjectShape(gameplay::StaticVariables::UseableObjectType tool);

// The materials of a desk object's parts by slot, on the desk and in the hand: `own`, its
// colour, first, then the black grips, the steel, the wood, the white, the red, the green
// lights and the egg carton its parts are made of.
std::vector<std::string> DeskObjectMaterials(const std::string& own);
// Those slots, for the parts of a shape.
namespace tool_part {
enum Slot : int { kOwn, kGrip, kSteel, kWood, kWhite, kRed, kGreen, kCarton };
}

// Builds the desk under `parent` and gives the building its table.
engine::GameObject& BuildDeskTable(engine::World& world, engine::GameObject& parent,
                                   gameplay::BuildingInfo& building);

}  // namespace content
