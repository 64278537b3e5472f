// A small combat ground for the combat tests: a 60 x 60 floor, and builders for the player,
// enemies with their rig, waypoints and walls, in the shapes the combat scenes use.
#pragma once

#include <string>
#include <vector>

#include "../WorldFixture.h"
#include "combat/EnemyShooting_AI.h"
#include "combat/HealthManager.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

class CombatFixture : public WorldFixture {
  protected:
    CombatFixture() : WorldFixture("combat-test-") { ReplaceWorld(1); }

    void ReplaceWorld(uint64_t seed) {
        WorldFixture::ReplaceWorld(seed);
        Solid("Floor", {0, -0.5f, 0}, {60, 1, 60});
    }

    engine::GameObject& Solid(const std::string& name, glm::vec3 at, glm::vec3 size) {
        engine::GameObject& g = world->CreateObject(name);
        g.transform().localPosition = at;
        g.AddComponent<engine::BoxCollider>().size = size;
        return g;
    }

    // A body that stands: a capsule on a kinematic rigid body, so trigger volumes notice it.
    static void Body(engine::GameObject& g) {
        auto& capsule = g.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        auto& rb = g.AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
    }

    // Objects are built as a scene builds them: their fields set before they wake.
    struct Building {
        engine::World& w;
        explicit Building(engine::World& world) : w(world) { w.BeginBuild(); }
        ~Building() { w.EndBuild(); }
    };

    combat::HealthManager& Player(glm::vec3 at, float health = 100) {
        Building building(*world);
        engine::GameObject& g = world->CreateObject("Player");
        g.tag = "Player";
        g.transform().localPosition = at;
        Body(g);
        auto& h = g.AddComponent<combat::HealthManager>();
        h.totalHealth = health;
        h.isPlayer = true;
        return h;
    }

    // An enemy as the scenes rig one: its target marker, line-of-sight origin, tracer and gun
    // (the fourth child) with the muzzle flash, a clip for each thing it does, and an agent.
    combat::EnemyShooting_AI& Enemy(const std::string& name, glm::vec3 at,
                                    std::vector<glm::vec3> waypoints = {}) {
        Building building(*world);
        engine::GameObject& g = world->CreateObject(name);
        g.tag = "Enemy";
        g.transform().localPosition = at;
        Body(g);
        g.AddComponent<combat::HealthManager>().totalHealth = 100;
        auto& anim = g.AddComponent<engine::LegacyAnimation>();
        anim.AddClip("walk", 1, engine::AnimationWrap::Loop);
        anim.AddClip("shooting", 0.5f, engine::AnimationWrap::Loop);
        anim.AddClip("idle", 1, engine::AnimationWrap::Loop);
        anim.AddClip("dead", 1.5f);
        auto& agent = g.AddComponent<engine::NavMeshAgent>();
        agent.speed = 3;
        world->CreateObject("TargetMarker", &g).SetActive(false);
        auto& origin = world->CreateObject("RayCastOrigin", &g);
        origin.transform().localPosition = {0, 1.4f, 0};
        auto& tracer = world->CreateObject("BulletTracer", &g);
        tracer.AddComponent<engine::ParticleSystem>().emissionEnabled = false;
        auto& gun = world->CreateObject("Gun", &g);
        auto& flash = world->CreateObject("MuzzleFlash", &gun);
        flash.AddComponent<engine::MeshRenderer>().SetEnabled(false);

        auto& ai = g.AddComponent<combat::EnemyShooting_AI>();
        if (auto* p = world->FindWithTag("Player")) ai.player = engine::RefOf(*p);
        ai.rayCast_Origin = engine::RefOf(origin);
        ai.bulletTracer = engine::RefOf(tracer);
        ai.muzzleFlash = engine::RefOf(flash);
        for (size_t i = 0; i < waypoints.size(); ++i) {
            auto& w = world->CreateObject(name + "_Waypoint" + std::to_string(i));
            w.transform().localPosition = waypoints[i];
            ai.patrollingArea.push_back(engine::RefOf(w));
        }
        return ai;
    }

    static combat::HealthManager& Health(const engine::Component& c) {
        return *c.gameObject().GetComponent<combat::HealthManager>();
    }
};
