/*
 * Keeps one fighter's hit points and turns reaching zero into a single death. applyDamage changes
 * the points and starts the overlay timer; LateUpdate then acts on the result, updating the
 * overlay or calling die(). Once die() has set isCallOnce, further damage, explosions and
 * LateUpdate return at once, and timed sequences handle what comes later, such as removing the
 * body.
 */
#include "combat/HealthManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace combat {

using engine::Wait;

void HealthManager::RegisterBindings(engine::BindingBuilder<HealthManager>& b) {
    b.Field("totalHealth", &HealthManager::totalHealth);
    b.Field("dieSound", &HealthManager::dieSound);
    b.Field("once", &HealthManager::once);
    b.Field("explosionDamageOnce", &HealthManager::explosionDamageOnce);
    b.Field("applyingDamage", &HealthManager::applyingDamage);
    b.Field("damageDelay", &HealthManager::damageDelay);
    b.Field("isPlayer", &HealthManager::isPlayer);
    b.Field("isDead", &HealthManager::isDead);
    b.Field("onceDead", &HealthManager::onceDead);
    b.Field("onceFail", &HealthManager::onceFail);
    b.Field("damageImage", &HealthManager::damageImage);
    b.Field("MAxHealth", &HealthManager::MAxHealth);
    b.Field("isCallOnce", &HealthManager::isCallOnce);
    b.Op("applyDamage", &HealthManager::applyDamage);
    b.Op("explosionDamage", &HealthManager::explosionDamage);
    b.Op("die", &HealthManager::die);
    b.Op("UpdateHealth", &HealthManager::UpdateHealth);
}

void HealthManager::Awake() { MAxHealth = totalHealth; }

void HealthManager::applyDamage(float damageAmount) {
    if (isCallOnce) return;
    // NaN would come out of the std::max below as 0 and kill the owner.
    if (!std::isfinite(damageAmount)) {
        engine::LogWarning("HealthManager on '" + gameObject().name + "': damage of " +
                           std::to_string(damageAmount) + " ignored");
        return;
    }
    if (totalHealth > 0) {
        float left = totalHealth - damageAmount;
        // Negative damage heals, but not past the start value.
        if (damageAmount < 0) left = std::min(left, std::max(MAxHealth, totalHealth));
        // With 30 left of 100, damage of -80 gives 110 and is cut to 100; damage of 45 gives -15
        // and is raised to 0.
        totalHealth = std::max(0.0f, left);
        // Marks a zero reached through damage. A start value of 0 does not set it, so LateUpdate
        // leaves that owner alive until a hit takes the branch below.
        if (totalHealth <= 0) droppedToZero_ = true;
        applyingDamage = true;
        if (engine::GameObject* overlay = damageImage.get()) {
            overlay->SetActive(true);
            if (!overlayTimer_.running()) overlayTimer_ = StartSequence(delayed_Damage());
        }
    } else if (!onceDead) {
        onceDead = true;
        die();
    }
}

// Holds damageDelay up in stretches of 2 s. When applyingDamage is cleared, the current stretch
// still runs out, and LateUpdate hides the overlay once both flags are down.
engine::Sequence HealthManager::delayed_Damage() {
    while (applyingDamage) {
        damageDelay = true;
        co_await Wait(2);
        damageDelay = false;
    }
    damageDelay = false;
    co_await Wait(0.01f);
}

void HealthManager::LateUpdate() {
    if (isCallOnce) return;
    // Damage that took the last hit points, or a designer's negative start value.
    if ((droppedToZero_ || totalHealth < 0) && !once) {
        once = true;
        die();
        return;
    }
    engine::GameObject* overlay = damageImage.get();
    if (!overlay) return;
    auto* image = overlay->GetComponent<engine::Image>();
    if (applyingDamage && damageDelay) {
        if (image) image->color.a = std::min(1.0f, image->color.a + 0.001f);
    } else if (!applyingDamage && !damageDelay) {
        StopSequence(overlayTimer_);
        if (image) image->color.a = 0;
        overlay->SetActive(false);
    }
}

void HealthManager::die() {
    if (isCallOnce) return;
    isCallOnce = true;
    engine::GameObject& self = gameObject();
    auto* audio = self.GetComponent<engine::AudioSource>();
    if (dieSound && audio && !audio->isPlaying()) {
        audio->clip = dieSound;
        audio->loop = false;
        audio->Play();
    }
    auto* anim = self.GetComponent<engine::LegacyAnimation>();
    if (anim && !anim->IsPlaying("dead")) {
        anim->Play("dead");
        PlayerCheck();
        if (!self.CompareTag("Player")) isDead = true;
    }
    // After the call above, onceFail makes this one do nothing. It is needed for a player who has
    // no LegacyAnimation or whose "dead" clip already plays, who would otherwise not be marked
    // dead.
    PlayerCheck();
    StartSequence(delayedDestroy());
}

void HealthManager::PlayerCheck() {
    if (!gameObject().CompareTag("Player") || onceFail) return;
    onceFail = true;
    isDead = true;
    StartSequence(ShowLevelfailDialog());
}

engine::Sequence HealthManager::ShowLevelfailDialog() { co_await Wait(1); }

engine::Sequence HealthManager::delayedDestroy() {
    co_await Wait(2);
    // The isPlayer flag, not the "Player" tag that PlayerCheck reads, keeps the object in the
    // scene, so a player needs both.
    if (isPlayer) co_return;
    applyingDamage = false;
    world().Destroy(gameObject());
}

// One cooldown covers all explosions: after a hit at 0 s, one at 2 s does nothing and one at 4 s
// counts.
void HealthManager::explosionDamage(float damageAmount) {
    if (isCallOnce || explosionDamageOnce) return;
    explosionDamageOnce = true;
    applyDamage(damageAmount);
    StartSequence(delayedExplosion_Disabler());
}

engine::Sequence HealthManager::delayedExplosion_Disabler() {
    co_await Wait(kExplosionCooldown);
    explosionDamageOnce = false;
}

}  // namespace combat
