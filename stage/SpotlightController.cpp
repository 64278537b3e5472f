/*
 * Swings a spotlight and cycles its colours, using two independent timers advanced in Update.
 * Start records the hanging rotation and finds the light; each frame then derives the whole
 * rotation from that record. The colour part needs a light and at least two colours, but the swing
 * needs neither.
 */
#include "stage/SpotlightController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace stage {

namespace {
// Runs from 0 up to `length` and back down, over and over.
float PingPong(float t, float length) {
    // Written this way round so that NaN is caught as well as zero and negative lengths.
    if (!(length > 0)) return 0;
    // With length 90, a t of 100 stays 100 after the fold and comes back as 80.
    const float r = std::fmod(std::fabs(t), 2 * length);
    return r <= length ? r : 2 * length - r;
}
}  // namespace

void SpotlightController::Start() {
    // Taken before the light is looked for, because Update uses it even when there is none.
    initialRotation = transform().rotation();
    auto* light = gameObject().GetComponent<engine::Light>();
    if (!light) {
        engine::LogError("No Light component found on this GameObject!");
        return;
    }
    spotLight = engine::RefOf(*light);
    if (light->type != engine::LightType::Spot) {
        engine::LogWarning("The Light is not a Spot Light. Changing to Spot.");
        light->type = engine::LightType::Spot;
    }
    if (!lightColors.empty()) light->color = lightColors.front();
}

float SpotlightController::SwingAngle() const {
    // Shifts 0..2*maxAngle to either side of zero: at 45, a timer of 0 gives -45, 45 gives 0 and
    // 90 gives 45.
    return PingPong(angleTimer, 2 * maxAngle) - maxAngle;
}

void SpotlightController::Update() {
    const float dt = world().time().deltaTime;
    // Counts degrees, not seconds: at the defaults a full to-and-fro is 180°, or 6 s.
    angleTimer += dt * rotationSpeed;
    glm::quat rotation = initialRotation;
    // An axis of almost no length cannot be normalized, so the light then keeps its hanging
    // rotation.
    if (glm::length(rotationAxis) >= 0.00001f)
        rotation = initialRotation *
                   glm::angleAxis(glm::radians(SwingAngle()), glm::normalize(rotationAxis));
    transform().SetRotation(rotation);

    if (lightColors.size() < 2 || !spotLight) return;
    colorTimer += dt;
    if (colorTimer >= colorChangeInterval) {
        // Time beyond the interval is dropped, and a frame advances by one colour at most.
        colorTimer = 0;
        currentColorIndex = (currentColorIndex + 1) % static_cast<int>(lightColors.size());
        spotLight->color = lightColors[static_cast<size_t>(currentColorIndex)];
    }
}

void SpotlightController::RegisterBindings(engine::BindingBuilder<SpotlightController>& b) {
    b.Field("rotationAxis", &SpotlightController::rotationAxis);
    b.Field("maxAngle", &SpotlightController::maxAngle);
    b.Field("rotationSpeed", &SpotlightController::rotationSpeed);
    b.Field("lightColors", &SpotlightController::lightColors);
    b.Field("colorChangeInterval", &SpotlightController::colorChangeInterval);
    b.Field("spotLight", &SpotlightController::spotLight);
    b.Field("currentColorIndex", &SpotlightController::currentColorIndex);
    b.Field("colorTimer", &SpotlightController::colorTimer);
    b.Field("angleTimer", &SpotlightController::angleTimer);
    b.Field("initialRotation", &SpotlightController::initialRotation);
    b.Get("swingAngle", &SpotlightController::SwingAngle);
}

}  // namespace stage
