/*
 * Applies pushes to a body and ties its place in the PhysicsWorld to being enabled. Force pushes
 * pile up in `pendingForce_`, while the other two modes change `velocity` at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

Rigidbody::~Rigidbody() { PhysicsWorld::Leave(*this); }

// The floor keeps the Impulse division finite when `mass` is zero or negative.
float Rigidbody::EffectiveMass() const { return std::max(mass, 0.0001f); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to `velocity`.
            velocity += force / EffectiveMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Leave(*this); }

void Rigidbody::RegisterBindings(BindingBuilder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass);
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("velocity", &Rigidbody::velocity);
    b.Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace engine
