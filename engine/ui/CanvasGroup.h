// A switch over a whole UI panel: how opaque it and everything in it is drawn, whether the
// controls in it can be used and whether it catches touches at all. The gameplay screen and
// the on-screen touch controls are shown and hidden through their canvas groups.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    CHECKPOINT_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;    // off: the buttons and fields inside do not react
    bool blocksRaycasts = true;  // off: touches pass through the panel to what lies behind

    // The opacity `g` is drawn with: the product of the enabled groups on it and above it.
    static float GroupAlpha(const GameObject& g);
    // Why the player cannot use the control `element` (its own `interactable` given), or an
    // empty string when they can.
    static std::string WhyNotUsable(const Component& element, bool interactable);

    static void RegisterBindings(BindingBuilder<CanvasGroup>& b);
};

}  // namespace engine
