// The physical shape of a scene object: what the player's targeting ray hits, what a thrown
// tool bounces off and what a trigger volume notices. Box, sphere and capsule colliders derive
// from it. A collider takes part in physics while it is enabled on an active object; a
// rigid body on the same object carries it, otherwise it stays where its object puts it.
// Its fields, its object's transform and scale are picked up at the next fixed step (or
// Physics::SyncTransforms); switching it on or off takes effect at once.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class GameObject;
class Rigidbody;

// What one side of a contact is told in OnCollisionEnter.
struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    Ref<Rigidbody> rigidbody;    // the rigid body carrying the other collider, if any
    glm::vec3 point{0.0f};       // where the two touched, world space
    glm::vec3 normal{0.0f};      // contact normal, pointing from the other collider toward this one
    // This side's velocity minus the other side's, just before the impact: a nail shot along
    // +Z into a wall reports +Z times its speed.
    glm::vec3 relativeVelocity{0.0f};
};

// The middle of what there is to hit on `g`: the centre of its collider (or of the first
// collider below it), else its position. Where a shot, a missile or the player's aim goes.
glm::vec3 BodyCentre(const GameObject& g);

class Collider : public Component {
  public:
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's own axes (scaled with it).
    glm::vec3 center{0.0f};
    // A trigger lets everything through and reports OnTriggerEnter/Stay/Exit instead of
    // OnCollisionEnter. Rays hit triggers all the same.
    bool isTrigger = false;

    // The enabled rigid body on this same object, which moves this collider; or null.
    Rigidbody* attachedRigidbody() const;

    // The shape in world units: the designer size times the object's scale.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule };
        Kind kind = Kind::Box;
        glm::vec3 halfExtents{0.0f};  // box
        float radius = 0;             // sphere and capsule
        float height = 0;             // capsule, end to end, at least 2 * radius
        int direction = 1;            // capsule axis: 0 = X, 1 = Y, 2 = Z
        bool operator==(const Shape&) const = default;
    };
    virtual Shape WorldShape(const glm::vec3& scale) const = 0;
    // The designer values the shape is worked out from (besides the scale), as numbers: the
    // physics compares them every step to see whether a collider was resized.
    using ShapeInputs = std::array<float, 4>;
    virtual ShapeInputs shapeInputs() const = 0;

    // The fields every collider shows; each kind of collider adds its own after them.
    template <class T>
    static void RegisterBindings(BindingBuilder<T>& b) {
        b.Field("center", &Collider::center);
        b.Field("isTrigger", &Collider::isTrigger);
    }

  protected:
    static constexpr float kMinExtent = 0.0001f;  // smaller sizes are taken as this

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld::ColliderState* physics_ = nullptr;  // set while in the simulation
};

}  // namespace engine
