// An enemy soldier of the combat scenes. It patrols its waypoints on the navigation mesh;
// when a living player comes closer than 30 units it stops, turns to him and, while its line of
// sight from its gun reaches him, fires every frame (0.1 damage a frame). Out of range it patrols
// on. Once the player is dead, or it has fallen itself, it stands down for good.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {
class GameObject;
class LegacyAnimation;
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace combat {

class HealthManager;

class EnemyShooting_AI : public engine::Component {
    CHECKPOINT_COMPONENT(EnemyShooting_AI)
  public:
    // A living player closer than this is seen.
    static constexpr float kSightRange = 30;
    // Damage of one frame of fire.
    static constexpr float kShotDamage = 0.1f;
    // Without a navigation agent, a waypoint counts as reached this close (across the ground).
    static constexpr float kWaypointReach = 0.25f;

    engine::Ref<engine::NavMeshAgent> agent;
    bool detected = false;
    bool petroling = true;
    bool pingPong = true;
    bool died = false;
    bool once = false;
    float currentDistance_FromPlayer = 0;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> enemyGun;
    engine::Ref<engine::GameObject> rayCast_Origin;
    engine::Ref<engine::GameObject> rayCast_Destination;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> bulletTracer;
    engine::Ref<engine::LegacyAnimation> anim;
    engine::Ref<engine::ParticleSystem> pst;
    engine::RaycastHit hit;
    std::vector<engine::Ref<engine::GameObject>> patrollingArea;
    int currentWaypoint_number = 0;

    void startFiring();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void RegisterBindings(engine::BindingBuilder<EnemyShooting_AI>& b);

  private:
    HealthManager* PlayerHealth() const;
    void Patrol();
    bool Reached(const engine::GameObject& waypoint) const;
    // Tracer, muzzle flash and walking stop: what is left standing once the enemy is done.
    void StandDown();
    void SetMuzzleFlash(bool on);

    float patrolStoppingDistance_ = 0;  // the agent's own, kept for when sight is lost
};

}  // namespace combat
