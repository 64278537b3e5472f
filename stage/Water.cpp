/*
 * Logs contacts from two sources: particle hits, through a callback installed in OnEnable, and
 * body collisions, through the component's own handler.
 */
#include "stage/Water.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace stage {

void Water::OnEnable() {
    auto* effect = gameObject().GetComponent<engine::ParticleSystem>();
    if (!effect) return;
    // The callback holds a reference and checks it on each hit, so it does not rely on a raw
    // pointer to this component.
    effect->onParticleCollision = [self = engine::RefOf(*this)](engine::GameObject& other) {
        if (Water* water = self.get()) water->OnParticleCollision(other);
    };
}

void Water::OnParticleCollision(engine::GameObject& other) {
    engine::LogInfo("WATER IS COLLIDING " + other.tag + " My name is " + gameObject().name);
    if (other.CompareTag("Water")) engine::LogInfo("Water collided ");
}

void Water::OnCollisionEnter(const engine::Collision& collision) {
    // A collision without an object is logged with an empty tag.
    const std::string tag = collision.gameObject ? collision.gameObject->tag : "";
    engine::LogInfo("WATER IS COLLIDING " + tag + " On Collidsio Enter  My name is " +
                    gameObject().name);
}

}  // namespace stage
