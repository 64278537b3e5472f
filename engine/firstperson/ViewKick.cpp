/*
 * Stores a kick's movement, tilt and start time, and works out the strength left from the world
 * clock whenever it is asked, so no per-frame update is needed.
 */
#include "engine/firstperson/ViewKick.h"

#include "engine/core/World.h"

namespace engine {

void ViewKick::Kick(glm::vec3 move, float pitchDegrees) {
    move_ = move;
    pitchDegrees_ = pitchDegrees;
    kickedAt_ = world().time().time;
    kicked_ = true;
}

float ViewKick::strength() const {
    if (!kicked_ || seconds <= 0 || !isActiveAndEnabled()) return 0;
    const double u = (world().time().time - kickedAt_) / seconds;
    if (u < 0 || u >= 1) return 0;
    const float left = static_cast<float>(1 - u);
    // Squaring makes the kick fade fast at first and gently at the end: halfway through, 0.25 is
    // left.
    return left * left;
}

void ViewKick::RegisterBindings(BindingBuilder<ViewKick>& b) {
    b.Field("seconds", &ViewKick::seconds);
    b.Get("strength", &ViewKick::strength);
    b.Get("offset", &ViewKick::offset);
    b.Get("pitch", &ViewKick::pitch);
}

}  // namespace engine
