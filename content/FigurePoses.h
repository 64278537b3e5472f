// How the people of the game move in the picture: the joints of a standing figure (the body,
// the upper body on the hips, the head, the arms on the shoulders, the legs on the hips) and the
// key poses of every state the clients' body animator and the soldiers' clip player go through.
// Only the drawing moves; the game's figures, hit volumes and anchors stay where they are.
#pragma once

#include <memory>

#include "engine/anim/PoseRig.h"
#include "engine/render/MeshShape.h"

namespace engine {
class GameObject;
}

namespace content {

// A client's motion for each state of its body animator: walking, standing and breathing,
// talking and its idle gestures, the fight (fists up, two strikes: a punch and a wind-up swing
// from over the shoulder), the flinch at a hit and the fall.
std::shared_ptr<const engine::PoseSet> ClientPoses();
// A combat soldier's motion for each of its clips: the patrol walk, standing at ease, aiming
// and firing (the muzzle flash shows for a few frames on each shot) and the death fall.
std::shared_ptr<const engine::PoseSet> SoldierPoses();

// Puts `poses` on `figure`, a little out of step with the figures posed before it.
engine::PoseRig& Pose(engine::GameObject& figure, std::shared_ptr<const engine::PoseSet> poses);

// The soldier's drawing, posed by SoldierPoses(): helmet, head, uniform, arms and boots.
engine::MeshShape SoldierShape();

}  // namespace content
