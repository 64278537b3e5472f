// Builds a client from its design, the way our character artists rig every person in the
// queue: the body with its fat shape, three heads and four beards to choose from, the face and
// body animation, the voice, the hit volumes, a box to aim tools at, the VIP marker that turns
// to face the guard, the bee hive and the jet pack, an anchor on the body for each of the 26
// item slots (the hat, hair, shirt, trousers, shoes and glasses anchors double as the targets
// the guard aims at to dress the client) and every candidate item of every slot.
#pragma once

#include "engine/core/World.h"
#include "engine/render/MeshShape.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class GameObject;
}

namespace content {

struct ClientDesign;

// What an item of a slot looks like on its anchor: the one look every model of the slot has,
// on a client and on the shop's shelf alike.
engine::MeshShape ItemShape(gameplay::StaticVariables::ItemType type);
// What a weapon looks like, lying along the hand's forward: in a client's hand and thrown.
engine::MeshShape WeaponShape(gameplay::StaticVariables::WeaponType type);

// Builds the client under `root` (the template's root object).
void BuildClient(engine::GameObject& root, const ClientDesign& design);

// The design as an object template the checkpoint building can clone.
engine::ObjectTemplate ClientTemplate(const ClientDesign& design);

// Names of the body's hit volumes, each carrying a capsule and the client's trigger.
inline constexpr const char* kBodyColliderNames[] = {"Collider_Head",  "Collider_Spine",
                                                     "Collider_Arm_L", "Collider_Arm_R",
                                                     "Collider_Leg_L", "Collider_Leg_R"};

}  // namespace content
