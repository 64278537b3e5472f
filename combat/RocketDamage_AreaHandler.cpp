/*
 * Puts a time limit on the blast object and passes its damage to enemies that enter the trigger.
 */
#include "combat/RocketDamage_AreaHandler.h"

#include "combat/HealthManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace combat {

void RocketDamage_AreaHandler::OnEnable() { world().Destroy(gameObject(), kLifetime); }

void RocketDamage_AreaHandler::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // Searched up the parents too, so a tagged child collider can still reach its health.
    if (auto* health = other.gameObject().GetComponentInParent<HealthManager>())
        health->explosionDamage(kDamage);
}

}  // namespace combat
