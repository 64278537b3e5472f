/*
 * Small helpers that create objects in a parent's world or attach components to an object already
 * made, then hand back a reference so the caller can adjust it further. Solid chains Marker, Box
 * and Mesh, and Bevelled then works on what those left on the object. Nothing is kept between
 * calls.
 */
#include "content/SceneBuilder.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/Triggers.h"

namespace content {

// The offset is local, so the child follows its parent's position and turn; Marker takes a scene
// position instead.
engine::GameObject& Child(const std::string& name, engine::GameObject& parent, glm::vec3 at) {
    auto& g = parent.world().CreateObject(name, &parent);
    g.transform().localPosition = at;
    return g;
}

engine::GameObject& Marker(const std::string& name, engine::GameObject& parent, glm::vec3 at,
                           float yaw) {
    auto& m = parent.world().CreateObject(name, &parent);
    m.transform().SetPosition(at);
    m.transform().SetRotation(engine::Euler(0, yaw, 0));
    return m;
}

// Adds a new renderer at each call, so call it once per object; the list ends up holding just this
// material.
engine::MeshRenderer& Mesh(engine::GameObject& g, std::string material) {
    auto& m = g.AddComponent<engine::MeshRenderer>();
    m.materials = {std::move(material)};
    return m;
}

engine::MeshShape StandingFigure() {
    using engine::MeshPrimitive;
    // Heights stack up from the origin at the feet: legs 0.9 tall centred at 0.45 reach 0.9, where
    // the 0.6 torso centred at 1.2 begins, ending at 1.5 just under the head.
    return engine::MeshShape::Of(MeshPrimitive::Box, {0.44f, 0.6f, 0.26f}, {0, 1.2f, 0})
        .Add(MeshPrimitive::Sphere, {0.24f, 0.28f, 0.26f}, {0, 1.65f, 0})
        .Add(MeshPrimitive::Capsule, {0.1f, 0.62f, 0.1f}, {-0.28f, 1.12f, 0})
        .Add(MeshPrimitive::Capsule, {0.1f, 0.62f, 0.1f}, {0.28f, 1.12f, 0})
        .Add(MeshPrimitive::Capsule, {0.17f, 0.9f, 0.17f}, {-0.11f, 0.45f, 0})
        .Add(MeshPrimitive::Capsule, {0.17f, 0.9f, 0.17f}, {0.11f, 0.45f, 0});
}

engine::BoxCollider& Box(engine::GameObject& g, glm::vec3 size) {
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

engine::CapsuleCollider& Capsule(engine::GameObject& g, float radius, float height, int direction) {
    auto& cap = g.AddComponent<engine::CapsuleCollider>();
    cap.radius = radius;
    cap.height = height;
    cap.direction = direction;
    return cap;
}

engine::GameObject& Solid(const std::string& name, engine::GameObject& parent, glm::vec3 at,
                          glm::vec3 size, const std::string& material) {
    // The yaw stays at its default 0; turn the returned object if it must face another way.
    auto& g = Marker(name, parent, at);
    Box(g, size);
    Mesh(g, material);
    return g;
}

engine::GameObject& Bevelled(engine::GameObject& g) {
    const auto* box = g.GetComponent<engine::BoxCollider>();
    auto* look = g.GetComponent<engine::MeshRenderer>();
    // Needs both collider and renderer, otherwise the object is returned unchanged. Size and
    // centre are read now, so call this after any change to the box.
    if (box && look)
        look->shape =
            engine::MeshShape::Of(engine::MeshPrimitive::RoundedBox, box->size, box->center);
    return g;
}

engine::ParticleSystem& Burst(engine::GameObject& g, float seconds) {
    auto& fx = g.AddComponent<engine::ParticleSystem>();
    fx.loop = false;
    fx.duration = seconds;
    return fx;
}

// Adds no collider itself.
gameplay::Triggers& Aimable(engine::GameObject& g, gameplay::StaticVariables::TriggerType type,
                            int price) {
    auto& t = g.AddComponent<gameplay::Triggers>();
    t.triggerType = type;
    t.price = price;
    g.AddComponent<engine::Outline>();
    return t;
}

}  // namespace content
