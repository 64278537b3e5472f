#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What a Bullet object stands for: its user index says which, its user pointer points at it.
enum Owner { kColliderOwner = 1, kBodyOwner = 2, kGroupOwner = 3 };

// Two solid colliders this close count as touching: a body resting against a wall hovers
// within a few millimetres of it rather than exactly on it.
constexpr float kTouchTolerance = 0.005f;

std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& shape) {
    using Kind = Collider::Shape::Kind;
    switch (shape.kind) {
        case Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case Kind::Capsule: {
            // Bullet measures a capsule's height between the centres of its end caps.
            const float between = shape.height - 2 * shape.radius;
            if (shape.direction == 0)
                return std::make_unique<btCapsuleShapeX>(shape.radius, between);
            if (shape.direction == 2)
                return std::make_unique<btCapsuleShapeZ>(shape.radius, between);
            return std::make_unique<btCapsuleShape>(shape.radius, between);
        }
    }
    return nullptr;
}

// Half the thickness of the thinnest part of a shape.
float ThinnestHalf(const Collider::Shape& shape) {
    if (shape.kind == Collider::Shape::Kind::Box)
        return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
    return shape.radius;
}

bool IsDescendant(const GameObject& g, const GameObject& ancestor) {
    for (const GameObject* p = g.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// True while `c` is still a component of `g` that has not been destroyed.
bool StillOn(const GameObject& g, const Component& c) {
    for (auto* live : g.GetComponents<Component>())
        if (live == &c) return true;
    return false;
}

// One object between a grouped collider and its group's object, with the local values and
// parent it had when the collider was placed.
struct ChainLink {
    const GameObject* object;
    const GameObject* parent;
    glm::vec3 localPosition;
    glm::quat localRotation;
    glm::vec3 localScale;
};

// Compared as bits, as the transforms compare them: a value written back unchanged is the same.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

struct PhysicsWorld::ColliderState {
    PhysicsWorld* owner = nullptr;
    Collider* collider = nullptr;
    uint64_t serial = 0;
    bool dirty = true;  // to be (re)placed by Rebuild()
    // What the Bullet side was built from.
    Collider::Shape shape;
    Collider::ShapeInputs shapeInputs{};  // what `shape` was worked out from, with `scale`
    glm::vec3 center{0.0f};
    glm::vec3 scale{1.0f};
    bool trigger = false;
    // The body carrying this collider: as (a part of) its shape when solid, alongside it
    // (with an object of its own) when a trigger.
    BodyState* body = nullptr;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    const Transform* transform = nullptr;
    glm::vec3 lastPosition{0.0f};  // of the object (not the shape's centre) when last moved
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t lastVersion = 0;  // of the object's world values when last moved (0: unknown)
    // The group it moves with, as a part of the group's compound at `inGroup`; and the
    // objects from its own up to the group's (excluded) as they were, to see it move within
    // the group.
    GroupState* group = nullptr;
    btTransform inGroup = btTransform::getIdentity();
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // in the group's axes
    std::vector<ChainLink> chain;

    bool solidPart() const { return body && !trigger; }
};

struct PhysicsWorld::BodyState {
    PhysicsWorld* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    bool dirty = true;  // to be rebuilt by Rebuild()
    bool kinematic = false;
    float mass = 1;
    std::vector<ColliderState*> colliders;  // carried, by serial
    std::vector<ColliderState*> parts;      // the solid ones, in compound child order
    // With one solid collider the body is that collider's own shape, placed at its centre
    // (Bullet sweeps only such bodies against walls); with more it is a compound of them
    // around the object's origin.
    glm::vec3 offset{0.0f};  // from the object's origin to the body's, in the object's axes
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    glm::vec3 lastPosition{0.0f};  // where the body last put its object, to spot teleports
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBefore{0.0f};  // at the start of the step, for collision reports

    glm::vec3 Velocity() const {
        if (!body) return glm::vec3(0.0f);
        // Bullet works out a kinematic body's velocity from how far it was moved.
        return kinematic ? ToGlm(body->getLinearVelocity()) : velocityBefore;
    }
};

struct PhysicsWorld::GroupState {
    Ref<GameObject> rootRef;
    const GameObject* root = nullptr;  // while rootRef is live
    bool trigger = false;
    bool dirty = true;                  // to be rebuilt by Rebuild()
    std::vector<ColliderState*> parts;  // by serial, in compound child order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    uint64_t lastVersion = 0;  // of the root's world values when last moved
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastScale{1.0f};  // the parts' sizes were worked out with it
    bool rootStill = false;     // the root has not moved since the step before
};

namespace {

// How far a point (in a collider's own axes) lies outside the collider's shape; negative
// inside.
float SurfaceDistance(const Collider::Shape& shape, const btVector3& p) {
    switch (shape.kind) {
        case Collider::Shape::Kind::Box: {
            const btVector3 q = p.absolute() - ToBt(shape.halfExtents);
            const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f),
                                    std::max(q.z(), 0.0f));
            return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), 0.0f);
        }
        case Collider::Shape::Kind::Sphere:
            return p.length() - shape.radius;
        case Collider::Shape::Kind::Capsule: {
            const float half = 0.5f * shape.height - shape.radius;
            btVector3 closest(0, 0, 0);
            closest[shape.direction] = std::clamp(p[shape.direction], -half, half);
            return (p - closest).length() - shape.radius;
        }
    }
    return 0;
}

// The collider a contact point names: `part` is the child of a compound, unknown (-1) for the
// points Bullet adds ahead of a fast body, which are then put on the part of a group nearest
// to where they lie (`at`, on the group's side).
PhysicsWorld::ColliderState* Resolve(const btCollisionObject* o, int part, const btVector3& at) {
    if (o->getUserIndex() == kColliderOwner)
        return static_cast<PhysicsWorld::ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() == kGroupOwner) {
        auto* g = static_cast<PhysicsWorld::GroupState*>(o->getUserPointer());
        if (part >= 0 && part < static_cast<int>(g->parts.size()))
            return g->parts[static_cast<size_t>(part)];
        PhysicsWorld::ColliderState* nearest = nullptr;
        float best = 0;
        for (PhysicsWorld::ColliderState* s : g->parts) {
            const btVector3 local = (o->getWorldTransform() * s->inGroup).invXform(at);
            const float d = SurfaceDistance(s->shape, local);
            if (!nearest || d < best) {
                nearest = s;
                best = d;
            }
        }
        return nearest;
    }
    auto* b = static_cast<PhysicsWorld::BodyState*>(o->getUserPointer());
    if (b->parts.size() == 1) return b->parts[0];
    if (part < 0 || part >= static_cast<int>(b->parts.size())) return nullptr;
    return b->parts[static_cast<size_t>(part)];
}

const GameObject* BodyObjectOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kGroupOwner) return nullptr;  // grouped colliders ride no body
    if (o->getUserIndex() == kBodyOwner)
        return &static_cast<PhysicsWorld::BodyState*>(o->getUserPointer())->rigidbody->gameObject();
    auto* s = static_cast<PhysicsWorld::ColliderState*>(o->getUserPointer());
    return s->body ? &s->body->rigidbody->gameObject() : nullptr;
}

bool Triggers(const btCollisionObject* o) {
    if (o->getUserIndex() == kGroupOwner)
        return static_cast<const PhysicsWorld::GroupState*>(o->getUserPointer())->trigger;
    return o->getUserIndex() == kColliderOwner &&
           static_cast<const PhysicsWorld::ColliderState*>(o->getUserPointer())->trigger;
}

bool Dynamic(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyOwner &&
           !static_cast<const PhysicsWorld::BodyState*>(o->getUserPointer())->kinematic;
}

// Keeps a body away from the triggers riding with it and from the colliders of its own child
// objects, which follow it around and would otherwise push it or report against it forever.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Two solids of which neither is a moving body push nothing and report nothing: a
        // client walking past the counter needs no contact points with the floor.
        if (!Triggers(a) && !Triggers(b) && !Dynamic(a) && !Dynamic(b)) return false;
        const GameObject* bodyA = BodyObjectOf(a);
        const GameObject* bodyB = BodyObjectOf(b);
        if (bodyA && bodyA == bodyB) return false;
        auto underBody = [](const btCollisionObject* o, const GameObject* body) {
            if (!body) return false;
            if (o->getUserIndex() == kGroupOwner) {
                // No body lies between a group's object and its parts.
                const GameObject* root =
                    static_cast<const PhysicsWorld::GroupState*>(o->getUserPointer())->root;
                return root == body || IsDescendant(*root, *body);
            }
            if (o->getUserIndex() != kColliderOwner) return false;
            auto* s = static_cast<PhysicsWorld::ColliderState*>(o->getUserPointer());
            return !s->body && IsDescendant(s->collider->gameObject(), *body);
        };
        return !underBody(a, bodyB) && !underBody(b, bodyA);
    }
};

// Where a ray (origin o, unit direction d, both in the shape's own axes) first enters a shape
// within `best`, with the surface normal there. Nothing when it misses or starts inside.
struct RayEntry {
    float t;
    btVector3 normal;
};

std::optional<RayEntry> RaySphere(const btVector3& o, const btVector3& d, float r, float best) {
    const float c = o.length2() - r * r;
    const float b = o.dot(d);
    if (c <= 0 || b >= 0) return std::nullopt;  // inside, or heading away
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t >= best) return std::nullopt;
    return RayEntry{t, (o + d * t) / r};
}

std::optional<RayEntry> RayBox(const btVector3& o, const btVector3& d, const btVector3& half,
                               float best) {
    float near = 0, far = best;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
            if (std::abs(o[k]) > half[k]) return std::nullopt;
            continue;
        }
        float t1 = (-half[k] - o[k]) / d[k];
        float t2 = (half[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = k;
        }
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;  // the ray starts inside
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return RayEntry{near, n};
}

std::optional<RayEntry> RayCapsule(const btVector3& o, const btVector3& d, float r, float half,
                                   int axis, float best) {
    // A capsule is a cylinder and two balls; from outside, the ray enters it where it first
    // enters one of them.
    btVector3 closest(0, 0, 0);
    closest[axis] = std::clamp(o[axis], -half, half);
    if ((o - closest).length2() <= r * r) return std::nullopt;
    std::optional<RayEntry> first;
    btVector3 oa = o, da = d;
    oa[axis] = da[axis] = 0;
    const float a = da.length2();
    if (a > 1e-12f) {
        const float b = oa.dot(da), c = oa.length2() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            if (t >= 0 && t < best && std::abs(o[axis] + t * d[axis]) <= half)
                first = RayEntry{t, (oa + da * t) / r};
        }
    }
    for (float end : {-half, half}) {
        btVector3 cap(0, 0, 0);
        cap[axis] = end;
        if (auto e = RaySphere(o - cap, d, r, first ? first->t : best)) first = e;
    }
    return first;
}

// The closest collider a ray meets. Bullet finds the candidates whose bounds the ray crosses
// and asks here whether to test each; the test is done here, exactly, on the three shapes
// the game has (much cheaper than Bullet's general one), and Bullet is always told no.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const btVector3& from, const btVector3& direction, float reach, uint32_t mask,
                bool solid)
        : origin(from), dir(direction), best(reach), layerMask(mask), solidOnly(solid) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!BoundsAhead(origin, dir, proxy->m_aabbMin, proxy->m_aabbMax)) return false;
        const btTransform& pose = o->getWorldTransform();
        if (o->getUserIndex() == kColliderOwner) {
            auto* s = static_cast<PhysicsWorld::ColliderState*>(o->getUserPointer());
            if (Visible(s->collider->gameObject())) Test(*s, pose);
            return false;
        }
        if (o->getUserIndex() == kGroupOwner) {
            // The ray in the group's axes passes over the parts whose bounds it misses.
            const btVector3 from = pose.invXform(origin);
            const btVector3 along = pose.getBasis().transpose() * dir;
            for (PhysicsWorld::ColliderState* s :
                 static_cast<PhysicsWorld::GroupState*>(o->getUserPointer())->parts)
                if (BoundsAhead(from, along, s->boundsMin, s->boundsMax) &&
                    Visible(s->collider->gameObject()))
                    Test(*s, pose * s->inGroup);
            return false;
        }
        auto* b = static_cast<PhysicsWorld::BodyState*>(o->getUserPointer());
        if (b->parts.empty() || !Visible(b->rigidbody->gameObject())) return false;
        for (PhysicsWorld::ColliderState* s : b->parts) {
            // A single part is the body itself; several sit around the body's origin.
            if (b->parts.size() == 1)
                Test(*s, pose);
            else
                Test(*s,
                     pose * btTransform(btQuaternion::getIdentity(), ToBt(s->center * s->scale)));
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    bool Visible(const GameObject& g) const {
        return ((layerMask >> g.layer()) & 1u) && !g.destroyPending();
    }

    // Whether a ray from `o` along `d` reaches a box of these bounds before the best hit so far.
    bool BoundsAhead(const btVector3& o, const btVector3& d, const btVector3& lo,
                     const btVector3& hi) const {
        float near = 0, far = best;
        for (int k = 0; k < 3; ++k) {
            if (std::abs(d[k]) < 1e-9f) {
                if (o[k] < lo[k] || o[k] > hi[k]) return false;
                continue;
            }
            float t1 = (lo[k] - o[k]) / d[k];
            float t2 = (hi[k] - o[k]) / d[k];
            if (t1 > t2) std::swap(t1, t2);
            near = std::max(near, t1);
            far = std::min(far, t2);
            if (near > far) return false;
        }
        return true;
    }

    void Test(PhysicsWorld::ColliderState& s, const btTransform& pose) const {
        if (solidOnly && s.trigger) return;
        const btMatrix3x3 toLocal = pose.getBasis().transpose();
        const btVector3 o = toLocal * (origin - pose.getOrigin());
        const btVector3 d = toLocal * dir;
        const Collider::Shape& shape = s.shape;
        std::optional<RayEntry> e;
        switch (shape.kind) {
            case Collider::Shape::Kind::Box:
                e = RayBox(o, d, ToBt(shape.halfExtents), best);
                break;
            case Collider::Shape::Kind::Sphere:
                e = RaySphere(o, d, shape.radius, best);
                break;
            case Collider::Shape::Kind::Capsule:
                e = RayCapsule(o, d, shape.radius, 0.5f * shape.height - shape.radius,
                               shape.direction, best);
                break;
        }
        if (!e) return;
        best = e->t;
        hit = &s;
        normal = pose.getBasis() * e->normal;
    }

    btVector3 origin, dir;
    mutable float best;  // Bullet hands out candidates through a const call
    uint32_t layerMask;
    bool solidOnly;  // triggers let the ray through
    mutable PhysicsWorld::ColliderState* hit = nullptr;
    mutable btVector3 normal{0, 0, 0};
};

btTransform ColliderPose(const PhysicsWorld::ColliderState& s, const glm::vec3& position,
                         const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * (s.center * s.scale)));
}

btTransform BodyPose(const PhysicsWorld::BodyState& b, const glm::vec3& position,
                     const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * b.offset));
}

// The objects from `g` up to `root` (not included), as they are now.
std::vector<ChainLink> ChainOf(const GameObject& g, const GameObject* root) {
    std::vector<ChainLink> chain;
    for (const GameObject* o = &g; o && o != root; o = o->parent()) {
        const Transform& t = o->transform();
        chain.push_back({o, o->parent(), t.localPosition, t.localRotation, t.localScale});
    }
    return chain;
}

// Whether nothing on a chain has moved, turned, been scaled or been reparented since it was
// taken; what lies above it moving does not count. Works nothing out. Each link's object is
// the parent the link below still has, so none is read after it is gone.
bool ChainUnchanged(const std::vector<ChainLink>& chain) {
    for (const ChainLink& link : chain) {
        const Transform& t = link.object->transform();
        if (link.object->parent() != link.parent ||
            !SameBits(t.localPosition, link.localPosition) ||
            !SameBits(t.localRotation, link.localRotation) ||
            !SameBits(t.localScale, link.localScale))
            return false;
    }
    return true;
}

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    btCollisionDispatcher dispatcher{&config};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    Bullet() {
        // Balls, eggs and bees against boxes (walls, desk, counters) are the commonest pair;
        // Bullet's own sphere-box test costs half of its general one.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &boxSphere);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are moved by hand (and their bounds updated then); only moving
        // bodies need fresh bounds every step.
        world.setForceUpdateAllAabbs(false);
        // Leaves of moving things reach ahead along their motion (four half-sizes), so that
        // the tree is reshaped every few steps of a client's walk or a flight, not each step.
        broadphase.m_prediction = 4;
        // Enough for thrown things and projectiles; the game stacks nothing.
        world.getSolverInfo().m_numIterations = 6;
    }
};

struct PhysicsWorld::Event {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    ContactKey key;
    std::weak_ptr<Component> a, b;
    Collision forA, forB;  // collision reports only
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Normally everything has left by now (the world removes its objects first), but a
    // component kept alive elsewhere must not point here afterwards.
    for (auto& b : bodies_) {
        TearDown(*b);
        b->rigidbody->physics_ = nullptr;
    }
    for (auto& g : groups_) TearDown(*g);
    for (auto& s : colliders_) {
        if (s->object) bullet_->world.removeCollisionObject(s->object.get());
        s->collider->physics_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    return world.AddSystem<PhysicsWorld>(world);
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider& c) {
    if (c.physics_) return;
    auto s = std::make_unique<ColliderState>();
    s->owner = this;
    s->collider = &c;
    s->transform = &c.transform();
    s->serial = nextSerial_++;
    c.physics_ = s.get();
    colliders_.push_back(std::move(s));
    dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.physics_) return;
    auto b = std::make_unique<BodyState>();
    b->owner = this;
    b->rigidbody = &rb;
    rb.physics_ = b.get();
    bodies_.push_back(std::move(b));
    // The colliders already on the object now ride with the body, and those below it no longer
    // move with a group above.
    std::vector<Collider*> below;
    rb.gameObject().GetComponentsInChildren(below, true);
    for (auto* c : below)
        if (c->physics_) c->physics_->dirty = true;
    dirty_ = true;
}

void PhysicsWorld::Leave(Collider& c) {
    if (c.physics_) c.physics_->owner->Remove(c);
}

void PhysicsWorld::Leave(Rigidbody& rb) {
    if (rb.physics_) rb.physics_->owner->Remove(rb);
}

// Removal may run while the world tears its objects down, so it touches only the physics
// side, never a scene object; whatever needs rebuilding waits for Rebuild().
void PhysicsWorld::Remove(Collider& c) {
    ColliderState* s = c.physics_;
    std::erase_if(contacts_, [&](const auto& kv) { return kv.second.a == s || kv.second.b == s; });
    TearDown(*s);
    c.physics_ = nullptr;
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == s; });
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyState* b = rb.physics_;
    TearDown(*b);
    for (ColliderState* s : b->colliders) {
        s->body = nullptr;
        s->dirty = true;
    }
    dirty_ = true;
    rb.physics_ = nullptr;
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::TearDown(ColliderState& s) {
    if (GroupState* g = s.group) {
        // The compound holds this collider's shape: it goes now, and is built again without it.
        TearDown(*g);
        std::erase(g->parts, &s);
        s.group = nullptr;
        if (g->parts.empty()) {
            std::erase_if(groups_, [&](const auto& p) { return p.get() == g; });
        } else {
            g->dirty = true;
            dirty_ = true;
        }
    }
    if (s.body) {
        // A part of a compound: the body is rebuilt without it before anything uses it again.
        if (s.solidPart()) {
            TearDown(*s.body);
            s.body->dirty = true;
            dirty_ = true;
        }
        std::erase(s.body->colliders, &s);
        s.body = nullptr;
    }
    if (s.object) {
        bullet_->world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.btShape.reset();
}

void PhysicsWorld::TearDown(BodyState& b) {
    if (b.body) {
        bullet_->world.removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
    b.placeholder.reset();
    b.parts.clear();
}

void PhysicsWorld::TearDown(GroupState& g) {
    if (g.object) {
        bullet_->world.removeCollisionObject(g.object.get());
        g.object.reset();
    }
    g.compound.reset();
}

// ---------------------------------------------------------------- building

void PhysicsWorld::Rebuild() {
    // A group whose object is gone sends its colliders round once more.
    while (dirty_) {
        dirty_ = false;
        for (auto& s : colliders_)
            if (s->dirty) PlaceCollider(*s);
        for (auto& b : bodies_)
            if (b->dirty) BuildBody(*b);
        for (auto& g : groups_)
            if (g->dirty && RootAlive(*g)) BuildGroup(*g);
        std::erase_if(groups_, [](const auto& g) { return g->parts.empty(); });
    }
}

void PhysicsWorld::PlaceCollider(ColliderState& s) {
    s.dirty = false;
    TearDown(s);
    Collider& c = *s.collider;
    const Transform& t = c.transform();
    s.scale = t.lossyScale();
    s.shape = c.WorldShape(s.scale);
    s.shapeInputs = c.shapeInputs();
    s.center = c.center;
    s.trigger = c.isTrigger;
    s.btShape = MakeShape(s.shape);

    Rigidbody* rb = c.attachedRigidbody();
    if (rb && rb->physics_) {
        s.body = rb->physics_;
        auto& list = s.body->colliders;
        list.insert(std::ranges::upper_bound(list, s.serial, {}, &ColliderState::serial), &s);
        if (!s.trigger) {
            s.body->dirty = true;
            return;
        }
    } else if (GroupState* g = GroupFor(s)) {
        s.group = g;
        g->parts.insert(std::ranges::upper_bound(g->parts, s.serial, {}, &ColliderState::serial),
                        &s);
        g->dirty = true;
        s.lastVersion = t.worldVersion();
        s.chain = ChainOf(c.gameObject(), g->root);
        return;
    }

    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.btShape.get());
    s.object->setUserIndex(kColliderOwner);
    s.object->setUserPointer(&s);
    int flags = s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group, mask;
    if (s.body) {
        // A trigger riding with a body: moved with it, and awake so that it meets static
        // triggers too.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.object->setActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else {
        // Static: never paired with another static collider; left asleep so that Bullet does
        // not recompute its bounds every step.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        s.object->setActivationState(ISLAND_SLEEPING);
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    s.object->setCollisionFlags(flags);
    s.lastPosition = t.position();
    s.lastRotation = t.rotation();
    s.lastVersion = t.worldVersion();
    s.object->setWorldTransform(ColliderPose(s, s.lastPosition, s.lastRotation));
    bullet_->world.addCollisionObject(s.object.get(), group, mask);
}

void PhysicsWorld::BuildBody(BodyState& b) {
    b.dirty = false;
    TearDown(b);
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    b.kinematic = rb.isKinematic;
    b.mass = rb.EffectiveMass();

    float thinnest = 0;
    for (ColliderState* s : b.colliders) {
        if (s->trigger) continue;
        b.parts.push_back(s);
        const float half = ThinnestHalf(s->shape);
        thinnest = b.parts.size() == 1 ? half : std::min(thinnest, half);
    }
    btCollisionShape* shape;
    int group = b.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    b.offset = glm::vec3(0.0f);
    if (b.parts.size() == 1) {
        shape = b.parts[0]->btShape.get();
        b.offset = b.parts[0]->center * b.parts[0]->scale;
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderState* s : b.parts)
            b.compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBt(s->center * s->scale)),
                s->btShape.get());
        shape = b.compound.get();
    } else {
        // A body without solid colliders still falls, but touches nothing and no ray sees it.
        b.placeholder = std::make_unique<btSphereShape>(0.1f);
        shape = b.placeholder.get();
        group = mask = 0;
    }

    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(b.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : b.mass, nullptr, shape,
                                                  inertia);
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    info.m_startWorldTransform = BodyPose(b, b.lastPosition, b.lastRotation);
    info.m_angularDamping = 0.05f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyOwner);
    b.body->setUserPointer(&b);
    // The game has a handful of bodies; one asleep would miss a trigger volume moved onto it.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    } else if (b.parts.size() == 1) {
        // Nails and bullets cross more than their own thickness in a step, and could skip
        // over a wall between two steps; sweep those steps so they stop at the wall.
        b.body->setCcdMotionThreshold(2 * thinnest);
        b.body->setCcdSweptSphereRadius(0.5f * thinnest);
    }
    bullet_->world.addRigidBody(b.body.get(), group, mask);
}

// The group a static collider moves with: that of the nearest object above (or its own)
// marked with a ColliderGroup, unless a rigid body comes first.
PhysicsWorld::GroupState* PhysicsWorld::GroupFor(const ColliderState& s) {
    const GameObject* root = nullptr;
    for (const GameObject* g = &s.collider->gameObject(); g && !root; g = g->parent()) {
        if (g->GetComponent<Rigidbody>()) return nullptr;
        if (g->GetComponent<ColliderGroup>()) root = g;
    }
    if (!root) return nullptr;
    for (auto& g : groups_)
        if (g->root == root && g->trigger == s.trigger && g->rootRef) return g.get();
    auto g = std::make_unique<GroupState>();
    g->rootRef = RefOf(const_cast<GameObject&>(*root));
    g->root = root;
    g->trigger = s.trigger;
    groups_.push_back(std::move(g));
    return groups_.back().get();
}

// False, with the group emptied and its colliders to be placed again, once the marked object
// is gone (a collider reparented away from it before it was destroyed).
bool PhysicsWorld::RootAlive(GroupState& g) {
    if (g.rootRef) return true;
    TearDown(g);
    for (ColliderState* s : g.parts) {
        s->group = nullptr;
        s->dirty = true;
    }
    g.parts.clear();
    dirty_ = true;
    return false;
}

void PhysicsWorld::BuildGroup(GroupState& g) {
    g.dirty = false;
    TearDown(g);
    const Transform::WorldValues& w = g.root->transform().worldValues();
    g.lastVersion = w.version;
    g.lastPosition = w.position;
    g.lastRotation = w.rotation;
    g.lastScale = w.lossyScale;
    const btTransform pose(ToBt(w.rotation), ToBt(w.position));
    const btTransform toGroup = pose.inverse();
    g.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(g.parts.size()));
    for (ColliderState* s : g.parts) {
        const Transform::WorldValues& at = s->transform->worldValues();
        s->inGroup = toGroup * ColliderPose(*s, at.position, at.rotation);
        s->btShape->getAabb(s->inGroup, s->boundsMin, s->boundsMax);
        g.compound->addChildShape(s->inGroup, s->btShape.get());
    }
    g.object = std::make_unique<btCollisionObject>();
    g.object->setCollisionShape(g.compound.get());
    g.object->setUserIndex(kGroupOwner);
    g.object->setUserPointer(&g);
    // Static, as its colliders would be on their own.
    g.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (g.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    g.object->setActivationState(ISLAND_SLEEPING);
    g.object->setWorldTransform(pose);
    bullet_->world.addCollisionObject(
        g.object.get(), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::MoveGroups() {
    for (auto& up : groups_) {
        GroupState& g = *up;
        g.rootStill = false;
        if (g.dirty || !RootAlive(g)) continue;
        const Transform::WorldValues& w = g.root->transform().worldValues();
        if (w.version == g.lastVersion) {
            g.rootStill = true;
            continue;
        }
        g.lastVersion = w.version;
        if (w.lossyScale != g.lastScale) {
            // Every part is resized with it.
            for (ColliderState* s : g.parts) s->dirty = true;
            dirty_ = true;
            continue;
        }
        if (w.position == g.lastPosition && w.rotation == g.lastRotation) continue;
        g.lastPosition = w.position;
        g.lastRotation = w.rotation;
        g.object->setWorldTransform(btTransform(ToBt(w.rotation), ToBt(w.position)));
        bullet_->world.updateSingleAabb(g.object.get());
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() { Prepare(); }

void PhysicsWorld::Prepare() {
    // Nothing here moves an object, and the colliders of one client share most of their
    // parents: each transform is checked once.
    const Transform::ReadOnlyPass readOnly;
    MoveGroups();
    SyncColliders();
    DetectBodyChanges();
    Rebuild();
    PushBodies();
}

// Static colliders and triggers follow their objects; a changed shape, centre, scale or
// trigger switch has the collider placed again. This runs over every collider every step, so
// an object whose world values have not changed since it was last placed costs no more than
// reading its transform's version, and a collider in a group no more than comparing the local
// values between it and the group's object.
void PhysicsWorld::SyncColliders() {
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        // The states, components and transforms lie apart in memory: ask for those a few
        // colliders ahead while this one is checked.
        if (i + 4 < n) __builtin_prefetch(colliders_[i + 4].get());
        if (i + 2 < n) {
            const ColliderState& ahead = *colliders_[i + 2];
            __builtin_prefetch(ahead.transform);
            __builtin_prefetch(ahead.collider);
        }
        ColliderState& s = *colliders_[i];
        if (s.dirty) continue;
        const Collider& c = *s.collider;
        if (c.isTrigger != s.trigger || c.center != s.center || c.shapeInputs() != s.shapeInputs) {
            s.dirty = true;
            dirty_ = true;
            continue;
        }
        if (s.group) {
            // The group moves it and sees to its scale; only a change between it and the
            // group's object has it placed again. While that object stands still, such a
            // change shows in the collider's own version; while it moves, in the local values
            // on the way up to it (checked without working out where everything has got to).
            bool changed;
            if (s.group->rootStill && s.lastVersion != 0) {
                changed = s.transform->worldValues().version != s.lastVersion;
            } else {
                changed = !ChainUnchanged(s.chain);
                if (!changed) s.lastVersion = s.group->rootStill ? s.transform->worldVersion() : 0;
            }
            if (changed) {
                s.dirty = true;
                dirty_ = true;
            }
            continue;
        }
        const Transform::WorldValues& w = s.transform->worldValues();
        if (w.lossyScale != s.scale) {
            s.dirty = true;
            dirty_ = true;
            continue;
        }
        if (!s.object || s.body || w.version == s.lastVersion) continue;
        MoveObject(s, w.position, w.rotation);
        s.lastVersion = w.version;
    }
}

void PhysicsWorld::MoveObject(ColliderState& s, const glm::vec3& position,
                              const glm::quat& rotation) {
    if (position == s.lastPosition && rotation == s.lastRotation) return;
    s.lastPosition = position;
    s.lastRotation = rotation;
    s.object->setWorldTransform(ColliderPose(s, position, rotation));
    bullet_->world.updateSingleAabb(s.object.get());
}

void PhysicsWorld::DetectBodyChanges() {
    for (auto& b : bodies_) {
        if (b->dirty) continue;
        Rigidbody& rb = *b->rigidbody;
        if (rb.isKinematic != b->kinematic) {
            // A body made kinematic stops where it is.
            if (rb.isKinematic) {
                rb.velocity = rb.angularVelocity = glm::vec3(0.0f);
                rb.pendingForce_ = glm::vec3(0.0f);
            }
            b->dirty = true;
            dirty_ = true;
        } else if (rb.EffectiveMass() != b->mass) {
            b->dirty = true;
            dirty_ = true;
        }
    }
}

void PhysicsWorld::PushBodies() {
    for (auto& up : bodies_) {
        BodyState& b = *up;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        const Transform& t = rb.transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        if (position != b.lastPosition || rotation != b.lastRotation) {
            // Game code moved the object. A kinematic body follows (Bullet works out its
            // velocity from the move); a dynamic one jumps there, keeping its velocity.
            const btTransform pose = BodyPose(b, position, rotation);
            body.setWorldTransform(pose);
            if (!b.kinematic) body.setInterpolationWorldTransform(pose);
            bullet_->world.updateSingleAabb(&body);
            b.lastPosition = position;
            b.lastRotation = rotation;
        }
        if (b.kinematic) {
            b.velocityBefore = glm::vec3(0.0f);
        } else {
            body.setLinearVelocity(ToBt(rb.velocity));
            body.setAngularVelocity(ToBt(rb.angularVelocity));
            b.velocityBefore = rb.velocity;
        }
        body.setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
        for (ColliderState* s : b.colliders)
            if (s->object) MoveObject(*s, position, rotation);
    }
}

void PhysicsWorld::FixedStep() {
    Prepare();
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rigidbody;
        if (!b->kinematic && rb.pendingForce_ != glm::vec3(0.0f))
            b->body->applyCentralForce(ToBt(rb.pendingForce_));
        rb.pendingForce_ = glm::vec3(0.0f);
    }
    bullet_->world.stepSimulation(world_.time().fixedDeltaTime, 0);
    WriteBackBodies();
    std::vector<Event> events = FindContactChanges();
    ForgetTriggerPoints();
    Deliver(events);
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& up : bodies_) {
        BodyState& b = *up;
        if (b.kinematic) continue;
        Rigidbody& rb = *b.rigidbody;
        Transform& t = rb.transform();
        const btTransform& pose = b.body->getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        t.SetPosition(ToGlm(pose.getOrigin()) - rotation * b.offset);
        t.SetRotation(rotation);
        // Read back, so that rounding under a parent does not look like a teleport next step.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        rb.velocity = ToGlm(b.body->getLinearVelocity());
        rb.angularVelocity = ToGlm(b.body->getAngularVelocity());
        for (ColliderState* s : b.colliders)
            if (s->object) MoveObject(*s, b.lastPosition, b.lastRotation);
    }
}

// ---------------------------------------------------------------- contacts

// A contact point of a pair that reports, from Bullet's contact manifolds.
struct PhysicsWorld::Touch {
    ContactKey key;
    ColliderState* a;
    ColliderState* b;
    float distance;
    glm::vec3 point;
    glm::vec3 normal;  // from b toward a
};

// One touch per pair that reports, its deepest point, in the order of the pairs' keys.
std::vector<PhysicsWorld::Touch> PhysicsWorld::DeepestTouches() {
    std::vector<Touch> touches;
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderState* a = Resolve(m->getBody0(), p.m_index0, p.getPositionWorldOnA());
            ColliderState* b = Resolve(m->getBody1(), p.m_index1, p.getPositionWorldOnB());
            if (!a || !b || a == b) continue;
            const bool trigger = a->trigger || b->trigger;
            const bool reports =
                trigger ? (a->body || b->body)
                        : ((a->body && !a->body->kinematic) || (b->body && !b->body->kinematic));
            if (!reports) continue;
            // A point still apart that the solver had to push on is where a fast body was
            // stopped or turned aside before it could reach the other: they met this step.
            const bool pushed = !trigger && p.getAppliedImpulse() > 0;
            const float distance = pushed ? std::min(p.getDistance(), 0.0f) : p.getDistance();
            glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
            if (a->serial > b->serial) {
                std::swap(a, b);
                normal = -normal;
            }
            touches.push_back(
                {{a->serial, b->serial},
                 a,
                 b,
                 distance,
                 0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())),
                 normal});
        }
    }
    std::ranges::sort(touches, [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    const auto [last, end] = std::ranges::unique(touches, {}, &Touch::key);
    touches.erase(last, end);
    return touches;
}

// The collision a new solid contact reports to each side: the other one, where they met and
// how fast they came together.
PhysicsWorld::Event PhysicsWorld::CollisionEnterOf(const Touch& t, const Contact& c) {
    Event e{Event::Kind::CollisionEnter,     t.key, c.a->collider->weak_from_this(),
            c.b->collider->weak_from_this(), {},    {}};
    const glm::vec3 va = t.a->body ? t.a->body->Velocity() : glm::vec3(0.0f);
    const glm::vec3 vb = t.b->body ? t.b->body->Velocity() : glm::vec3(0.0f);
    auto describe = [&](const ColliderState& other, const glm::vec3& normal,
                        const glm::vec3& relativeVelocity) {
        Collision r;
        r.collider = RefOf(*other.collider);
        r.gameObject = RefOf(other.collider->gameObject());
        if (other.body) r.rigidbody = RefOf(*other.body->rigidbody);
        r.point = t.point;
        r.normal = normal;
        r.relativeVelocity = relativeVelocity;
        return r;
    };
    e.forA = describe(*t.b, t.normal, va - vb);
    e.forB = describe(*t.a, -t.normal, vb - va);
    return e;
}

std::vector<PhysicsWorld::Event> PhysicsWorld::FindContactChanges() {
    const std::vector<Touch> touches = DeepestTouches();
    std::vector<Event> exits, events;
    Contacts next;
    auto event = [](Event::Kind kind, const ContactKey& key, const Contact& c) {
        return Event{kind, key, c.a->collider->weak_from_this(), c.b->collider->weak_from_this(),
                     {},   {}};
    };
    auto old = contacts_.begin();
    for (const Touch& t : touches) {
        // Contacts that no longer touch, in key order up to this one.
        for (; old != contacts_.end() && old->first < t.key; ++old)
            if (old->second.trigger)
                exits.push_back(event(Event::Kind::TriggerExit, old->first, old->second));
        const Contact c{t.a, t.b, t.a->trigger || t.b->trigger};
        const bool known = old != contacts_.end() && old->first == t.key;
        const bool ongoing = known && old->second.trigger == c.trigger;
        // A trigger switched on or off while touching ends one kind of contact.
        if (known && !ongoing && old->second.trigger)
            exits.push_back(event(Event::Kind::TriggerExit, old->first, old->second));
        if (known) ++old;
        // Manifolds keep points a little apart; a new contact needs the two to really meet.
        if (!ongoing && t.distance > (c.trigger ? 0.0f : kTouchTolerance)) continue;
        next.emplace_back(t.key, c);
        if (c.trigger) {
            events.push_back(
                event(ongoing ? Event::Kind::TriggerStay : Event::Kind::TriggerEnter, t.key, c));
        } else if (!ongoing) {
            events.push_back(CollisionEnterOf(t, c));
        }
    }
    for (; old != contacts_.end(); ++old)
        if (old->second.trigger)
            exits.push_back(event(Event::Kind::TriggerExit, old->first, old->second));
    contacts_ = std::move(next);
    // Exits go first, so that an object crossing from one volume into the next leaves before
    // it enters.
    exits.insert(exits.end(), std::make_move_iterator(events.begin()),
                 std::make_move_iterator(events.end()));
    return exits;
}

// Bullet keeps contact points from earlier steps for its solver. Triggers have no use for
// them, and a point left from where an item entered a volume would keep it "inside" long
// after it has left, so their contacts are found afresh every step. This runs while every
// manifold is sure to be current: callbacks may delete bodies that Bullet's look-ahead
// contacts still name until the next step.
void PhysicsWorld::ForgetTriggerPoints() {
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())
            m->clearManifold();
    }
}

bool PhysicsWorld::HasContact(const ContactKey& key) const {
    auto it = std::ranges::lower_bound(contacts_, key, {}, &Contacts::value_type::first);
    return it != contacts_.end() && it->first == key;
}

void PhysicsWorld::Deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
        auto holdA = e.a.lock();
        auto holdB = e.b.lock();
        if (!holdA || !holdB) continue;
        auto& a = static_cast<Collider&>(*holdA);
        auto& b = static_cast<Collider&>(*holdB);
        // Objects destroyed this frame have left the game already.
        if (a.gameObject().destroyPending() || b.gameObject().destroyPending()) continue;
        // An earlier callback of this step may have taken one of the two out of the
        // simulation, which ends the contact without a word.
        if (e.kind == Event::Kind::TriggerExit) {
            if (!a.physics_ || a.physics_->serial != e.key.first || !b.physics_ ||
                b.physics_->serial != e.key.second)
                continue;
        } else if (!HasContact(e.key)) {
            continue;
        }
        Notify(a, b, e, &e.forA);
        Notify(b, a, e, &e.forB);
    }
}

void PhysicsWorld::Notify(Collider& self, Collider& other, const Event& e,
                          const Collision* collision) {
    GameObject& g = self.gameObject();
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    const auto components = g.components();  // callbacks may add or remove components
    for (const auto& c : components) {
        if (!c->isActiveAndEnabled() || !StillOn(g, *c)) continue;
        switch (e.kind) {
            case Event::Kind::TriggerEnter:
                world_.Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                break;
            case Event::Kind::TriggerStay:
                world_.Call(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
                break;
            case Event::Kind::TriggerExit:
                world_.Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                break;
            case Event::Kind::CollisionEnter:
                world_.Call(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(*collision); });
                break;
        }
    }
}

// ---------------------------------------------------------------- rays

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool solidOnly) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0)) return false;  // also refuses NaN
    Rebuild();
    const float reach = std::min(maxDistance, Physics::kMaxRayLength);
    const glm::vec3 dir = direction / length;
    RayCallback ray(ToBt(origin), ToBt(dir), reach, layerMask, solidOnly);
    bullet_->world.rayTest(ToBt(origin), ToBt(origin + dir * reach), ray);
    if (!ray.hit) return false;
    const ColliderState& s = *ray.hit;
    hit.collider = RefOf(*s.collider);
    hit.gameObject = RefOf(s.collider->gameObject());
    hit.rigidbody = s.body ? RefOf(*s.body->rigidbody) : Ref<Rigidbody>();
    hit.distance = ray.best;
    hit.point = origin + dir * ray.best;
    hit.normal = glm::normalize(ToGlm(ray.normal));
    return true;
}

}  // namespace engine
