/*
 * Joins a collider to its world's physics while it is enabled, and looks up the body or centre
 * that goes with it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Leave does nothing once physics_ is null, so running it again after OnDisable has no effect.
Collider::~Collider() { PhysicsWorld::Leave(*this); }

Rigidbody* Collider::attachedRigidbody() const {
    for (auto* rb : gameObject().GetComponents<Rigidbody>())
        if (rb->enabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Leave(*this); }

glm::vec3 BodyCentre(const GameObject& g) {
    const Collider* collider = g.GetComponent<Collider>();
    if (!collider) collider = g.GetComponentInChildren<Collider>(true);
    if (collider) return collider->transform().TransformPoint(collider->center);
    return g.transform().position();
}

}  // namespace engine
