/*
 * Pushes the object once on waking and schedules its removal.
 */
#include "combat/ShellRemover_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace combat {

void ShellRemover_Handler::Awake() {
    const float force = static_cast<float>(world().random().Range(40, 70));
    // Without a Rigidbody the shell gets no push but is still removed.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(transform().forward() * force);
    world().Destroy(gameObject(), kLifetime);
}

}  // namespace combat
