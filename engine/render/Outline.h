// The highlight drawn around an object the guard aims at (desk tools, worn items, shop
// buttons). Targeting switches it on and off; a hidden weapon that has been revealed is lit
// in red for good, and later switch-offs leave it lit. The window front end draws the
// outline while `visible()`.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class Outline : public Component {
    CHECKPOINT_COMPONENT(Outline)
  public:
    static constexpr glm::vec4 kFixedRed{1, 0, 0, 1};

    glm::vec4 color{1, 1, 1, 1};  // designer-set highlight colour
    float width = 4;              // screen pixels

    static void RegisterBindings(BindingBuilder<Outline>& b);

    void OutlineOn() { SetOutline(true); }
    void OutlineOff() { SetOutline(false); }
    // Switching off is ignored once the outline is fixed red.
    void SetOutline(bool on);
    bool isOn() const { return on_; }

    // Lights the outline in red and keeps it lit from now on, whatever the targeting does.
    void SetPermanentRed();
    bool fixedRed() const { return fixedRed_; }

    // What the front end draws: lit, and the component and its object live.
    bool visible() const { return on_ && isActiveAndEnabled(); }
    glm::vec4 displayColor() const { return fixedRed_ ? kFixedRed : color; }

  private:
    bool on_ = false;
    bool fixedRed_ = false;
};

}  // namespace engine
