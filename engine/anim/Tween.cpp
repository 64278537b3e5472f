/*
 * Makes tweens and lets game code adjust them through a handle. Each factory fills a TweenState
 * with start and end values read from the target's transform, then gives it to the TweenSystem of
 * the target's world, which owns it and does the stepping. The handle holds a weak pointer, so its
 * setters reach the state through Live() and do nothing once the tween is over.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

// At t = 0.5 InSine gives about 0.29, OutSine about 0.71, and InOutSine exactly 0.5.
float ApplyEase(Ease ease, float t) {
    constexpr float halfPi = glm::half_pi<float>();
    switch (ease) {
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * glm::pi<float>()));
        case Ease::Linear:
            break;
    }
    return t;
}

namespace {
Tween Make(GameObject& target, TweenState::Property property, const glm::vec3& from,
           const glm::vec3& to, float seconds) {
    TweenState s;
    s.target = target.weak_from_this();
    s.property = property;
    s.from = from;
    s.to = to;
    // Each step turns from this rotation by a fraction of the total angles, so rounding errors do
    // not add up over frames.
    s.startRotation = target.transform().localRotation;
    s.duration = seconds;
    return TweenSystem::Of(target.world()).Add(std::move(s));
}
}  // namespace

Tween Tween::ScaleTo(GameObject& target, const glm::vec3& scale, float seconds) {
    return Make(target, TweenState::Property::Scale, target.transform().localScale, scale, seconds);
}

Tween Tween::ScaleFrom(GameObject& target, const glm::vec3& scale, float seconds) {
    // Read before the jump overwrites it, because it is the value the tween returns to.
    const glm::vec3 original = target.transform().localScale;
    target.transform().localScale = scale;
    return Make(target, TweenState::Property::Scale, scale, original, seconds);
}

Tween Tween::RotateBy(GameObject& target, const glm::vec3& eulerDegrees, float seconds) {
    // The angles are blended, not the rotations: halfway through a 360 degree turn the object
    // stands at 180.
    return Make(target, TweenState::Property::Rotation, glm::vec3(0.0f), eulerDegrees, seconds);
}

Tween Tween::MoveTo(GameObject& target, const glm::vec3& worldPosition, float seconds) {
    return Make(target, TweenState::Property::Position, target.transform().position(),
                worldPosition, seconds);
}

Tween Tween::MoveFrom(GameObject& target, const glm::vec3& worldPosition, float seconds) {
    const glm::vec3 original = target.transform().position();
    target.transform().SetPosition(worldPosition);
    return Make(target, TweenState::Property::Position, worldPosition, original, seconds);
}

int Tween::Kill(GameObject& target) {
    // Looks the system up without creating it, since a world with no system has no tweens to kill.
    auto* system = target.world().GetSystem<TweenSystem>();
    return system ? system->KillAll(target) : 0;
}

std::shared_ptr<TweenState> Tween::Live() const {
    // A finished tween can stay in the system's list until the end of its step, so a successful
    // lock does not prove it is running.
    auto s = s_.lock();
    return s && !s->done ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Live()) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto s = Live()) s->realTime = realTime;
    return *this;
}

void Tween::Kill() {
    // Only marks the tween; the system drops it from its list at the end of its next step.
    if (auto s = Live()) s->done = true;
}

bool Tween::isActive() const {
    auto s = Live();
    if (!s) return false;
    auto g = s->target.lock();
    return g && !g->destroyPending();
}

}  // namespace engine
