// The base of the stage tests: a world on a fresh store, and the pieces the stage scripts
// meet in a scene: a trigger volume, a walker (a kinematic body, as the player has) that can
// be stepped into and out of it, and objects built in one batch so their designer fields are
// set before they come alive.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/WorldFixture.h"

class StageFixture : public WorldFixture {
  protected:
    StageFixture() : WorldFixture("stage-") { ReplaceWorld(1); }

    // Objects made inside `build` come alive together when it returns.
    void Build(const std::function<void()>& build) {
        world->BeginBuild();
        build();
        world->EndBuild();
    }

    // A trigger box of 2 × 2 × 2 at `at`.
    engine::GameObject& Volume(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        auto& g = world->CreateObject(name);
        g.transform().localPosition = at;
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = glm::vec3(2);
        box.isTrigger = true;
        return g;
    }

    // Something that walks: a kinematic body with a capsule, tagged `tag`, far from everything.
    engine::GameObject& Walker(const std::string& name, const std::string& tag) {
        auto& g = world->CreateObject(name);
        g.tag = tag;
        g.transform().localPosition = kAway;
        g.AddComponent<engine::CapsuleCollider>();
        auto& rb = g.AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        return g;
    }

    // Puts `g` at `at` and runs a few physics steps so contacts are reported.
    void MoveTo(engine::GameObject& g, glm::vec3 at) {
        g.transform().SetPosition(at);
        Run(0.05);
    }

    static constexpr glm::vec3 kAway{100, 0, 100};
};
