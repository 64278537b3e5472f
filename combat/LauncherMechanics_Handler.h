// The player's rocket launcher. Its button fires: the launch sound plays and, half a second
// later, a homing missile leaves the spawn point.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace combat {

class LauncherMechanics_Handler : public engine::Component {
    CHECKPOINT_COMPONENT(LauncherMechanics_Handler)
  public:
    static constexpr float kLaunchDelay = 0.5f;

    engine::Ref<engine::GameObject> rocketSpawn_Point;
    engine::ObjectTemplate rocket;
    bool wasFired = false;
    bool onceCall = false;
    engine::Ref<engine::AudioSource> fireRocket;

    void rocketLauncher_Clicked();
    static void RegisterBindings(engine::BindingBuilder<LauncherMechanics_Handler>& b);

  private:
    engine::Sequence Launch();
};

}  // namespace combat
