/*
 * Hands the object's removal to the world at Start, so nothing runs per frame.
 */
#include "combat/HitParticles_Enabler.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace combat {

void HitParticles_Enabler::Start() { world().Destroy(gameObject(), kLifetime); }

}  // namespace combat
