// The driving tutorial's stop: when the player's car rolls into it, the car is held still and
// the button that shows the next move starts its animation. Once the tutorial has been played
// ("Tutorial_Done" saved as 1) the stop is taken out of the stage when it starts.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace stage {

class Tutorial_Show_Enabler : public engine::Component {
    CHECKPOINT_COMPONENT(Tutorial_Show_Enabler)
  public:
    static inline const std::string kTutorialDoneKey = "Tutorial_Done";

    engine::Ref<engine::GameObject> transformButton;  // carries the animator to start
    engine::Ref<engine::GameObject> car;              // carries the rigid body to hold

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<Tutorial_Show_Enabler>& b);
};

}  // namespace stage
