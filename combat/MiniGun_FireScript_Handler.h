// The player's minigun. Its line of fire runs from the gun to its first child (the end of its
// reach). An enemy on that line is fired at by itself (1 damage a frame); a wall or any other
// thing on it holds the fire; with nothing on it, the fire button decides ("Down" fires, "Up"
// stops), whatever was on the line before. While it fires, the tracer streams, the firing sound
// loops, a shell is ejected and sparks fly off an enemy hit every `ejectInterval` seconds.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace combat {

class MiniGun_FireScript_Handler : public engine::Component {
    CHECKPOINT_COMPONENT(MiniGun_FireScript_Handler)
  public:
    static constexpr float kShotDamage = 1;

    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> bulletTracer;
    bool firing = false;
    bool stopping = false;
    bool gunStartFiring = false;
    std::shared_ptr<const engine::AudioClip> miniGunFiring;
    engine::Ref<engine::ParticleSystem> pst;
    // What flies off while it fires: a spent shell from the ejection port, sparks off the enemy
    // struck. Either may be left out.
    engine::ObjectTemplate shell;
    engine::Ref<engine::GameObject> shellEject_Point;
    engine::ObjectTemplate hitSparks;
    float ejectInterval = 0.1f;

    void fireButton_State(std::string state);
    void startFiring(engine::GameObject& enemy);

    void Start() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<MiniGun_FireScript_Handler>& b);

  private:
    void Eject(bool struckEnemy);
    double lastEject_ = -1e9;
    bool buttonDown_ = false;  // what the fire button says
};

}  // namespace combat
