// The menu camera: it circles behind one showcase target after another, switching every few
// seconds, and glides to each new one with damped turn and height.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace menus {

class SmoothFollowMainMenu : public engine::Component {
    CHECKPOINT_COMPONENT(SmoothFollowMainMenu)
  public:
    std::vector<engine::Ref<engine::GameObject>> target;
    float distance = 20;
    float height = 12;
    float heightDamping = 2;
    float rotationDamping = 3;
    float targetSwitchTime = 5;
    float switchTime = 0;
    int targetIndex = 0;
    engine::Ref<engine::GameObject> extraTarget;

    void switchTarget();

    void Update() override;
    void LateUpdate() override;

    static void RegisterBindings(engine::BindingBuilder<SmoothFollowMainMenu>& b);
};

}  // namespace menus
