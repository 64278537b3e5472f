#include "stage/ShakeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace stage {

void ShakeCamera::DoShake() {
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    StartSequence(Shake());
}

glm::vec3 ShakeCamera::InsideSphere(float radius) {
    engine::Random& random = world().random();
    for (;;) {
        const glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1) return p * radius;
    }
}

engine::Sequence ShakeCamera::Shake() {
    if (isShakeRunning) co_return;
    isShakeRunning = true;
    // A decay of nothing (or less) would never end the shake.
    const float decay = shakeDecay > 0 ? shakeDecay : shakeIntensity;
    for (float i = shakeIntensity; i > 0; i -= decay) {
        if (shakePosition) transform().SetPosition(OriginalPos + InsideSphere(i));
        if (shakeRotation) {
            engine::Random& random = world().random();
            auto offset = [&] { return random.Range(-i, i) * 0.2f; };
            glm::quat q = OriginalRot;
            q.x += offset();
            q.y += offset();
            q.z += offset();
            q.w += offset();
            // Offsetting the four parts leaves a quaternion that is not a pure turn; as a
            // rotation it would also stretch the object, so it is brought back to unit length.
            transform().SetRotation(glm::normalize(q));
        }
        co_await engine::NextFrame();
    }
    isShakeRunning = false;
}

void ShakeCamera::RegisterBindings(engine::BindingBuilder<ShakeCamera>& b) {
    b.Op("DoShake", &ShakeCamera::DoShake);
    b.Field("shakePosition", &ShakeCamera::shakePosition);
    b.Field("shakeRotation", &ShakeCamera::shakeRotation);
    b.Field("shakeIntensity", &ShakeCamera::shakeIntensity);
    b.Field("shakeDecay", &ShakeCamera::shakeDecay);
    b.Field("OriginalPos", &ShakeCamera::OriginalPos);
    b.Field("OriginalRot", &ShakeCamera::OriginalRot);
    b.Field("isShakeRunning", &ShakeCamera::isShakeRunning);
}

}  // namespace stage
