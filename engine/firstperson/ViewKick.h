// A short jolt of the view that dies away: a component on a camera object that something
// landing hard (a stamp coming down) kicks. It only moves the view drawn from the camera, never
// the camera object, so whatever is aimed from the camera stays where the player put it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class ViewKick : public Component {
    CHECKPOINT_COMPONENT(ViewKick)
  public:
    float seconds = 0.2f;  // how long a kick takes to die away

    // Jolts the view by `move` (the camera's own axes: right, up, forward, in metres) and tips
    // it down by `pitchDegrees`; a new kick takes the place of one still dying away.
    void Kick(glm::vec3 move, float pitchDegrees);

    // Where the kick has the view now: 1 as it lands, easing to 0 over `seconds`.
    float strength() const;
    glm::vec3 offset() const { return move_ * strength(); }
    float pitch() const { return pitchDegrees_ * strength(); }

    static void RegisterBindings(BindingBuilder<ViewKick>& b);

  private:
    glm::vec3 move_{0.0f};
    float pitchDegrees_ = 0;
    double kickedAt_ = 0;
    bool kicked_ = false;
};

}  // namespace engine
