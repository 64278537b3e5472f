/*
 * Keeps a camera behind and above one entry of a target list and moves on to the next entry when a
 * timer runs out. Update only advances the timer and the index; LateUpdate reads the index and
 * places the camera. No position is stored between frames, so the smoothing starts from wherever
 * the transform now stands.
 */
#include "menus/SmoothFollowMainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace menus {

namespace {
// Moves `from` towards `to` (degrees) by `t` of the shortest way round.
float LerpAngle(float from, float to, float t) {
    // The difference is brought into -180..180 so the turn never goes the long way: from 350 to 10
    // gives -340, then 20, and half way is 360. The result is not wrapped back.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}
}  // namespace

void SmoothFollowMainMenu::Update() {
    switchTime += world().time().deltaTime;
    if (switchTime >= targetSwitchTime && !target.empty()) {
        switchTime = 0;
        targetIndex = (targetIndex + 1) % static_cast<int>(target.size());
    }
}

void SmoothFollowMainMenu::LateUpdate() {
    // An empty list or an index set out of range leaves the camera where it is.
    if (targetIndex < 0 || targetIndex >= static_cast<int>(target.size())) return;
    engine::GameObject* t = target[static_cast<size_t>(targetIndex)].get();
    if (!t) return;
    const float dt = world().time().deltaTime;
    const glm::vec3 targetPos = t->transform().position();
    const float wantedYaw = t->transform().eulerAngles().y;
    // The clamp stops a long frame from overshooting: damping 3 at 0.02 s closes 6% of the gap, at
    // 0.5 s all of it.
    const float yaw = LerpAngle(transform().eulerAngles().y, wantedYaw,
                                std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    const float wantedHeight = targetPos.y + height;
    const float y = transform().position().y + (wantedHeight - transform().position().y) *
                                                   std::clamp(heightDamping * dt, 0.0f, 1.0f);
    glm::vec3 pos = targetPos - engine::Euler({0, yaw, 0}) * glm::vec3(0, 0, 1) * distance;
    // Only the height is damped separately; the horizontal distance is held exactly.
    pos.y = y;
    transform().SetPosition(pos);
    transform().LookAt(targetPos);
}

// Replaces the first entry only, leaving index and timer alone, so the view changes only while
// index 0 is shown.
void SmoothFollowMainMenu::switchTarget() {
    if (!target.empty()) target[0] = extraTarget;
}

void SmoothFollowMainMenu::RegisterBindings(engine::BindingBuilder<SmoothFollowMainMenu>& b) {
    using S = SmoothFollowMainMenu;
    b.Op("switchTarget", &S::switchTarget)
        .Field("target", &S::target)
        .Field("distance", &S::distance)
        .Field("height", &S::height)
        .Field("heightDamping", &S::heightDamping)
        .Field("rotationDamping", &S::rotationDamping)
        .Field("targetSwitchTime", &S::targetSwitchTime)
        .Field("switchTime", &S::switchTime)
        .Field("targetIndex", &S::targetIndex)
        .Field("extraTarget", &S::extraTarget);
}

}  // namespace menus
