// A burst of confetti over a panel when it shows: small pieces in the palette's colours are
// thrown up from the panel's middle, spread out, tumble and flutter down past its foot, and are
// gone after `seconds`; showing the panel again throws them again. Touches pass through them. Each
// piece's path is fixed by its number (the game's random source is left alone), and the pieces are
// made the first time the panel shows, so a level that is never won carries none.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace menus {

class Confetti : public engine::Component {
    CHECKPOINT_COMPONENT(Confetti)
  public:
    int pieces = 60;
    float seconds = 3.5f;
    float spread = 650;   // the widest sideways throw, units a second
    float rise = 900;     // the highest upward throw, units a second
    float gravity = 400;  // units a second squared
    std::vector<glm::vec4> colours{{0.98f, 0.8f, 0.2f, 1},
                                   {0.95f, 0.35f, 0.35f, 1},
                                   {0.35f, 0.75f, 0.95f, 1},
                                   {0.45f, 0.9f, 0.5f, 1},
                                   {0.95f, 0.55f, 0.9f, 1}};

    // Where piece `i` is (units from the panel's middle) and how far it has turned (degrees)
    // `t` seconds into the burst.
    glm::vec3 At(int i, float t) const;

    void OnEnable() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<Confetti>& b);

  private:
    void Make();

    float age_ = 0;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace menus
