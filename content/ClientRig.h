// Builds a client from its design, the way our character artists rig every person in the
// queue: the body with its fat shape, three heads and four beards to choose from, the face and
// body animation, the voice, the hit volumes, a box to aim tools at, the VIP marker that turns
// to face the guard, the bee hive and the jet pack, an anchor on the body for each of the 26
// item slots (the hat, hair, shirt, trousers, shoes and glasses anchors double as the targets
// the guard aims at to dress the client) and every candidate item of every slot.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshShape.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
}

namespace content {

struct ClientDesign;

// What a weapon looks like, lying along the hand's forward: in a client's hand and thrown.
engine::MeshShape WeaponShape(gameplay::StaticVariables::WeaponType type);

// Something a figure wears: its model (see ItemShapes.h) in a slot, in a material, as an object
// named `name`.
struct WornItem {
    gameplay::StaticVariables::ItemType type;
    std::string model;
    std::string material;
    std::string name = "Worn";
};

// A person who only stands to be looked at (a guard of the main menu's showcase), built under
// `root` from a client's bones, body and face (head `head`) and dressed in `worn`, each thing
// on its slot's anchor as on a client (things of one slot share its anchor). Returns the worn
// things' objects, in the order of `worn`.
std::vector<engine::GameObject*> BuildDressedFigure(engine::GameObject& root,
                                                    const std::vector<WornItem>& worn,
                                                    int head = 0);

// Builds the client under `root` (the template's root object).
void BuildClient(engine::GameObject& root, const ClientDesign& design);

// The design as an object template the checkpoint building can clone.
engine::ObjectTemplate ClientTemplate(const ClientDesign& design);

// Names of the body's hit volumes, each carrying a capsule and the client's trigger.
inline constexpr const char* kBodyColliderNames[] = {"Collider_Head",  "Collider_Spine",
                                                     "Collider_Arm_L", "Collider_Arm_R",
                                                     "Collider_Leg_L", "Collider_Leg_R"};

}  // namespace content
