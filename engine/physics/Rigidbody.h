// A body that physics moves: a thrown tool, a fired nail or egg, a dropped item. It carries the
// solid colliders of its own object; triggers on that object go along with it. While it is
// kinematic, physics leaves it where game code puts it; otherwise each fixed step writes the
// simulated position, rotation and velocity back to the object and to `velocity`.
//
// The fields are read at the next fixed step (or Physics::SyncTransforms): setting
// `isKinematic` freezes the body where it is and zeroes its velocity, a change of `mass`
// rebuilds it, and moving its object's transform teleports it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step
    Impulse,         // newton-seconds, at once: velocity += impulse / mass
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
    CHECKPOINT_COMPONENT(Rigidbody)
  public:
    ~Rigidbody() override;

    float mass = 1;  // kilograms; values below 0.0001 count as 0.0001
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second about each world axis

    // Pushes the body along `force`; a kinematic body ignores it.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    static void RegisterBindings(BindingBuilder<Rigidbody>& b);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    float EffectiveMass() const;

    glm::vec3 pendingForce_{0.0f};                // Force mode, applied in the next fixed step
    PhysicsWorld::BodyState* physics_ = nullptr;  // set while in the simulation
};

}  // namespace engine
