// The physics of one world, on Bullet: created by the first collider or rigid body, stepped
// once per fixed step after the components' FixedUpdate. Each step it
//   1. moves static colliders and kinematic bodies to their objects' transforms and picks up
//      changed shapes, trigger switches, masses and kinematic switches;
//   2. steps the simulation and writes dynamic bodies back to their objects;
//   3. reports contacts that started, went on or ended.
//
// Which contacts report: a trigger reports OnTriggerEnter/Stay/Exit against a collider when
// at least one of the two is carried by a rigid body (kinematic ones count), so a static
// trigger volume notices a thrown item or a player with a kinematic body, but not a wall.
// Two solid colliders report OnCollisionEnter once when they start touching, if at least one
// of them is on a dynamic (non-kinematic) body. Every enabled component on both objects is
// told, in a fixed order, inside the fixed step.
//
// Callbacks may disable, deactivate or destroy anything. A collider that leaves the
// simulation (disabled, its object deactivated or destroyed) ends its contacts silently: no
// exit is sent, no later report of that step mentions it, and if it comes back while still
// overlapping it gets a fresh enter. Both sides of one report hear it all the same: a nail
// that switches its collider off on impact does not keep the client from hearing of the hit.
//
// A collider on a child object of a body is not part of that body: it follows its own
// object like any static collider and never touches the body above it.
//
// The static colliders below an object marked with a ColliderGroup (a client, with what it
// wears and carries) move as one: the triggers in one Bullet object, the solid ones in
// another, each a compound of them placed around the marked object. A walking client then
// costs one move a step rather than one for each collider. A collider moved, turned or
// reparented within the group has its group built again.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, created on first use.
    static PhysicsWorld& Of(World& world);

    // See Physics::Raycast.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 uint32_t layerMask, RaycastHit& hit, bool solidOnly = false);
    void SyncTransforms();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g) { gravity_ = g; }

    // How many colliders and bodies are in the simulation, and how many contacts are ongoing.
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int contactCount() const { return static_cast<int>(contacts_.size()); }

    void FixedStep() override;

    struct ColliderState;
    struct BodyState;
    struct GroupState;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    struct Event;
    using ContactKey = std::pair<uint64_t, uint64_t>;  // serials, smaller first
    struct Contact {
        ColliderState* a = nullptr;  // the collider with the smaller serial
        ColliderState* b = nullptr;
        bool trigger = false;
    };
    using Contacts = std::vector<std::pair<ContactKey, Contact>>;  // sorted by key

    // Called by colliders and bodies as they enter and leave the simulation.
    void Add(Collider& c);
    void Add(Rigidbody& rb);
    static void Leave(Collider& c);
    static void Leave(Rigidbody& rb);
    void Remove(Collider& c);
    void Remove(Rigidbody& rb);

    void Prepare();
    void SyncColliders();
    void DetectBodyChanges();
    void Rebuild();
    void PlaceCollider(ColliderState& s);
    void BuildBody(BodyState& b);
    GroupState* GroupFor(const ColliderState& s);
    bool RootAlive(GroupState& g);
    void BuildGroup(GroupState& g);
    void MoveGroups();
    void TearDown(ColliderState& s);
    void TearDown(BodyState& b);
    void TearDown(GroupState& g);
    void MoveObject(ColliderState& s, const glm::vec3& position, const glm::quat& rotation);
    void PushBodies();
    void WriteBackBodies();
    struct Touch;
    std::vector<Touch> DeepestTouches();
    std::vector<Event> FindContactChanges();
    static Event CollisionEnterOf(const Touch& t, const Contact& c);
    void ForgetTriggerPoints();
    bool HasContact(const ContactKey& key) const;
    void Deliver(const std::vector<Event>& events);
    void Notify(Collider& self, Collider& other, const Event& e, const Collision* collision);

    World& world_;
    std::unique_ptr<Bullet> bullet_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t nextSerial_ = 1;
    bool dirty_ = false;  // something waits for Rebuild()
    // In the order they entered the simulation, so that every run steps the same way.
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<std::unique_ptr<GroupState>> groups_;
    Contacts contacts_;
};

}  // namespace engine
