/*
 * Drives one enemy from Update: it measures the distance to the player, then either patrols or
 * stands and fires along a clear line. Start must run first, because it finds the agent, the
 * animation and the tracer's particles. Shots go to the player's HealthManager, whose isDead flag
 * later ends this component, while the enemy's own HealthManager tells it when it has fallen. Both
 * endings pass through StandDown, the first by way of OnDestroy.
 */
#include "combat/EnemyShooting_AI.h"

#include "combat/HealthManager.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace combat {

void EnemyShooting_AI::RegisterBindings(engine::BindingBuilder<EnemyShooting_AI>& b) {
    b.Field("agent", &EnemyShooting_AI::agent);
    b.Field("detected", &EnemyShooting_AI::detected);
    b.Field("petroling", &EnemyShooting_AI::petroling);
    b.Field("pingPong", &EnemyShooting_AI::pingPong);
    b.Field("died", &EnemyShooting_AI::died);
    b.Field("once", &EnemyShooting_AI::once);
    b.Field("currentDistance_FromPlayer", &EnemyShooting_AI::currentDistance_FromPlayer);
    b.Field("player", &EnemyShooting_AI::player).Required();
    b.Field("enemyGun", &EnemyShooting_AI::enemyGun);
    b.Field("rayCast_Origin", &EnemyShooting_AI::rayCast_Origin).Required();
    b.Field("rayCast_Destination", &EnemyShooting_AI::rayCast_Destination);
    b.Field("muzzleFlash", &EnemyShooting_AI::muzzleFlash).Required();
    b.Field("bulletTracer", &EnemyShooting_AI::bulletTracer).Required();
    b.Field("anim", &EnemyShooting_AI::anim);
    b.Field("pst", &EnemyShooting_AI::pst);
    b.Field("hit", &EnemyShooting_AI::hit);
    b.Field("patrollingArea", &EnemyShooting_AI::patrollingArea).Required();
    b.Field("currentWaypoint_number", &EnemyShooting_AI::currentWaypoint_number);
    b.Op("startFiring", &EnemyShooting_AI::startFiring);
}

void EnemyShooting_AI::Start() {
    engine::GameObject& self = gameObject();
    anim = self.GetRef<engine::LegacyAnimation>();
    agent = self.GetRef<engine::NavMeshAgent>();
    // Kept before Update can overwrite it: sighting the player sets stoppingDistance to his
    // distance, and Patrol puts this value back.
    if (agent) patrolStoppingDistance_ = agent->stoppingDistance;
    if (self.childCount() > 3)
        enemyGun = engine::RefOf(self.GetChild(3));
    else
        engine::LogWarning("EnemyShooting_AI on '" + self.name + "' has no gun (its fourth child)");
    rayCast_Destination = player;
    if (engine::GameObject* tracer = bulletTracer.get())
        pst = tracer->GetRef<engine::ParticleSystem>();
}

// Null when the player reference is empty or he carries no HealthManager. Update treats an
// existing player without one as alive, so he is still shot at, but startFiring takes nothing from
// him.
HealthManager* EnemyShooting_AI::PlayerHealth() const {
    engine::GameObject* p = player.get();
    return p ? p->GetComponent<HealthManager>() : nullptr;
}

void EnemyShooting_AI::Update() {
    HealthManager* playerHealth = PlayerHealth();
    if (playerHealth && playerHealth->isDead) {
        // The flag keeps a further Update from asking for the removal again. Only this component
        // goes, not the enemy's object, and OnDestroy switches its effects off.
        if (!once) {
            once = true;
            world().Destroy(*this);
        }
        return;
    }
    // A fallen enemy neither walks its patrol nor turns to the player while its death plays.
    if (died) return;
    engine::GameObject* target = player.get();
    const bool playerAlive = target && !(playerHealth && playerHealth->isDead);
    if (playerAlive)
        currentDistance_FromPlayer =
            glm::distance(transform().position(), target->transform().position());

    if (playerAlive && currentDistance_FromPlayer < kSightRange) {
        // Upright: it turns about the vertical only.
        glm::vec3 look = target->transform().position();
        look.y = transform().position().y;
        // Straight above or below, the levelled target falls on the enemy's own position and gives
        // no direction to face, so the old heading stays.
        if (glm::length(look - transform().position()) > 1e-4f) transform().LookAt(look);
        detected = true;
    } else {
        detected = false;
        if (pst) pst->emissionEnabled = false;
        SetMuzzleFlash(false);
        if (petroling) Patrol();
    }

    if (detected) {
        // It stops where it stands to shoot.
        if (agent) {
            agent->stoppingDistance = currentDistance_FromPlayer;
            agent->isStopped = true;
        }
        engine::GameObject* origin = rayCast_Origin.get();
        engine::GameObject* destination = rayCast_Destination.get();
        // The collider struck may sit on a child of the player, hence the tag is read from the
        // root. Anything else the line strikes, such as a wall, holds the fire for this frame.
        if (origin && destination &&
            engine::Physics::Linecast(origin->transform().position(),
                                      engine::BodyCentre(*destination), hit) &&
            hit.gameObject && hit.gameObject->root().CompareTag("Player") && !died)
            startFiring();
    }

    // The limit is 1, not 0, so an enemy with 0.5 left has already fallen. Clearing applyingDamage
    // lets the player's overlay go out unless another shooter sets it again.
    if (auto* own = gameObject().GetComponent<HealthManager>(); own && own->totalHealth < 1) {
        if (playerHealth) playerHealth->applyingDamage = false;
        died = true;
        StandDown();
    }
}

// Handles one waypoint a frame: an empty reference or a reached point only moves the number on,
// and a later frame sets the new destination. With three waypoints, reaching the last makes the
// number 3, and pingPong takes it back to 0, so the round restarts at the first point instead of
// running backwards. Without pingPong it stays at 3 and no further destination is set.
void EnemyShooting_AI::Patrol() {
    if (agent) {
        // Back from shooting: walk on as designed, not stopping as far off as the player was.
        agent->stoppingDistance = patrolStoppingDistance_;
        agent->isStopped = false;
    }
    const int count = static_cast<int>(patrollingArea.size());
    // A number set out of the list from outside starts the round again.
    if (currentWaypoint_number < 0) currentWaypoint_number = 0;
    if (currentWaypoint_number < count) {
        engine::GameObject* waypoint =
            patrollingArea[static_cast<size_t>(currentWaypoint_number)].get();
        if (!waypoint || Reached(*waypoint)) {
            ++currentWaypoint_number;
        } else {
            if (anim && !anim->IsPlaying("walk")) anim->Play("walk");
            if (agent) agent->SetDestination(waypoint->transform().position());
        }
    }
    if (currentWaypoint_number >= count && pingPong) currentWaypoint_number = 0;
}

// The agent's arrived() is used only while its destination is this waypoint; otherwise having
// finished the last point could count as reaching the next. In the other cases the distance across
// the ground decides: 0.1 by 0.2 off is about 0.22, within 0.25, whatever the height.
bool EnemyShooting_AI::Reached(const engine::GameObject& waypoint) const {
    const glm::vec3 at = waypoint.transform().position();
    // Walking to it: the agent says when it is there (a waypoint just off the mesh counts when
    // the agent stands at the nearest point to it).
    if (agent && agent->hasPath() &&
        glm::length(agent->destination() - at) < engine::NavMeshAgent::kSameDestination)
        return agent->arrived();
    const glm::vec3 here = transform().position();
    return glm::length(glm::vec2(here.x - at.x, here.z - at.z)) <= kWaypointReach;
}

void EnemyShooting_AI::startFiring() {
    if (anim && !anim->IsPlaying("shooting")) anim->Play("shooting");
    engine::GameObject* target = player.get();
    if (pst) pst->emissionEnabled = true;
    if (engine::GameObject* tracer = bulletTracer.get(); tracer && target)
        tracer->transform().LookAt(engine::BodyCentre(*target));
    SetMuzzleFlash(true);
    if (engine::GameObject* flash = muzzleFlash.get())
        flash->transform().Rotate({0, static_cast<float>(world().random().Range(1, 5)), 0});
    if (HealthManager* health = PlayerHealth()) {
        health->applyingDamage = true;
        health->applyDamage(kShotDamage);
    }
}

void EnemyShooting_AI::SetMuzzleFlash(bool on) {
    if (engine::GameObject* flash = muzzleFlash.get())
        if (auto* r = flash->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
}

void EnemyShooting_AI::StandDown() {
    if (pst) pst->emissionEnabled = false;
    SetMuzzleFlash(false);
    if (agent) agent->isStopped = true;
    // A fallen enemy's "dead" clip must not be replaced by idle, and OnDestroy can bring the code
    // here again while it plays.
    if (anim && !anim->IsPlaying("dead") && anim->Find("idle")) anim->Play("idle");
}

void EnemyShooting_AI::OnDestroy() { StandDown(); }

}  // namespace combat
