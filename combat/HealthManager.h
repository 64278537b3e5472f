// The hit points of everyone who fights in a combat scene: the player and every enemy. Damage
// takes them down; while damage keeps coming a red overlay fades in over the player's view. At
// no hit points the owner dies: the death sound and the "dead" clip play, a dead enemy is taken
// out of the scene 2 s later, and the player is marked dead (the enemies stand down).
//
// Hit points stay between 0 and the start value: a blow bigger than what is left takes them to
// 0, and negative damage heals no further than the start value. Reaching 0 kills at the end of
// that frame; after death every further call is ignored.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace combat {

class HealthManager : public engine::Component {
    CHECKPOINT_COMPONENT(HealthManager)
  public:
    // An explosion hurts the same one at most once in this many seconds.
    static constexpr float kExplosionCooldown = 3;

    float totalHealth = 100;  // designer-set start value
    std::shared_ptr<const engine::AudioClip> dieSound;
    bool once = false;
    bool explosionDamageOnce = false;
    bool applyingDamage = false;
    bool damageDelay = false;
    bool isPlayer = false;
    bool isDead = false;
    bool onceDead = false;
    bool onceFail = false;
    engine::Ref<engine::GameObject> damageImage;  // may be empty
    float MAxHealth = 0;
    bool isCallOnce = false;

    void applyDamage(float damageAmount);
    void explosionDamage(float damageAmount);
    void die();
    void UpdateHealth() {}

    void Awake() override;
    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<HealthManager>& b);

  private:
    engine::Sequence delayed_Damage();
    engine::Sequence ShowLevelfailDialog();
    engine::Sequence delayedDestroy();
    engine::Sequence delayedExplosion_Disabler();
    void PlayerCheck();

    // One overlay timer at a time: it loops for as long as damage comes in.
    engine::SequenceHandle overlayTimer_;
    bool droppedToZero_ = false;  // damage took the last hit points this frame
};

}  // namespace combat
