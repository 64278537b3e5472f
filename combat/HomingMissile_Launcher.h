// A homing missile, fired by the rocket launcher. When it starts it picks the living enemy
// closest to the launcher (or flies to `noTarget` when there is none), turns to it and flies to
// where the enemy's body is over 2 s. Every frame it picks again, which moves the target marker
// (the first child of every enemy, shown over the chosen one) but not the flight. On striking
// anything solid (trigger zones and spent shells let it through), or at the end of its flight, it
// explodes once: an enemy struck takes 300 damage, and an explosion effect and its damage area
// appear where the missile was. A strike never depends on how the frames fall against the fixed
// step: the stretch flown since the last step is swept when the flight ends.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
class Collider;
class GameObject;
struct Collision;
}  // namespace engine

namespace combat {

class HomingMissile_Launcher : public engine::Component {
    CHECKPOINT_COMPONENT(HomingMissile_Launcher)
  public:
    static constexpr float kFlightSeconds = 2;
    static constexpr float kHitDamage = 300;
    // With neither an enemy nor `noTarget`, the missile flies this far straight ahead.
    static constexpr float kBlindRange = 30;

    engine::Ref<engine::GameObject> closestTarget;
    engine::Ref<engine::GameObject> rocketLauncher;
    engine::ObjectTemplate explosiveDamage;
    engine::ObjectTemplate explosion;
    engine::Ref<engine::GameObject> noTarget;
    engine::Ref<engine::GameObject> temp;
    std::vector<engine::Ref<engine::GameObject>> enemiesInScene;
    bool enemyFound = false;

    bool exploded() const { return exploded_; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<HomingMissile_Launcher>& b);

  private:
    void ChooseTarget();
    static void ShowMarker(engine::GameObject& enemy, bool shown);
    void EndFlight();
    void Explode(engine::GameObject* struck);

    engine::Tween flight_;
    glm::vec3 checkedFrom_{0.0f};  // where the last fixed step saw the missile
    bool exploded_ = false;
};

}  // namespace combat
