// The words our scene recipes and object templates are written in: a child at a point of its
// parent, a marker placed in the scene, a look, a box or a capsule to hit, a solid piece of the
// building, a one-shot effect, and something the guard can aim at. Every content file builds
// its objects from these, so a prop reads the same in the building, the shop and a client.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "content/Tuning.h"
#include "engine/core/Strings.h"
#include "engine/render/MeshShape.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace gameplay {
class Triggers;
}

namespace content {

// A child of `parent` at `at` in the parent's own frame: a part of a model, an anchor on a bone.
engine::GameObject& Child(const std::string& name, engine::GameObject& parent, glm::vec3 at = {});

// An object under `parent` placed at `at` in the scene and turned `yaw` degrees about the
// vertical: a place people or things are put at, a piece of the building.
engine::GameObject& Marker(const std::string& name, engine::GameObject& parent, glm::vec3 at,
                           float yaw = 0);

// Its look, in one material.
engine::MeshRenderer& Mesh(engine::GameObject& g, std::string material);
// The look of a person standing on the object's origin who is only ever seen from afar: the
// people in the bank hall, the shopkeeper.
engine::MeshShape StandingFigure();

engine::BoxCollider& Box(engine::GameObject& g, glm::vec3 size);
// `direction` is the axis it lies along: 0 = X, 1 = Y (standing), 2 = Z.
engine::CapsuleCollider& Capsule(engine::GameObject& g, float radius, float height,
                                 int direction = 1);

// A marker with a box of `size` and a look: floors, walls, tables, counters.
engine::GameObject& Solid(const std::string& name, engine::GameObject& parent, glm::vec3 at,
                          glm::vec3 size, const std::string& material);
// Draws a piece of furniture (a desk, a counter) with its edges bevelled, where its box
// collider stands; the collider itself is left as it is.
engine::GameObject& Bevelled(engine::GameObject& g);

// An effect that plays once for `seconds`, each time it is started.
engine::ParticleSystem& Burst(engine::GameObject& g, float seconds);

// Something the guard aims at: its trigger of `type` at `price`, and the outline that lights
// while he aims at it.
gameplay::Triggers& Aimable(engine::GameObject& g, gameplay::StaticVariables::TriggerType type,
                            int price = tuning::kNotForSalePrice);

// Model and tool names are mixed case; the materials made from them are lower case.
using engine::Lower;

}  // namespace content
