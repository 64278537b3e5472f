/*
 * Schedules the object's own removal as soon as the component starts.
 */
#include "combat/HitParticles_Enabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace combat {

void HitParticles_Enabler::Start() { world().Destroy(gameObject(), kLifetime); }

}  // namespace combat
