/*
 * Turns held stick input and look deltas into motion of a body and tilt of its camera child. Walk
 * only stores the stick, and Update applies it every frame along the body's yaw, while Look turns
 * the view at once. Yaw and pitch have no fields of their own: the getters read them back from the
 * transforms, and every pitch change made here goes through SetPitch, which applies the limits.
 */
#include "engine/firstperson/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// (-180, 180], so a camera tilted up reads as a negative pitch.
float SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so one turn either way is enough: 350 gives -10, -190
    // gives 170, and -180 becomes 180.
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
}  // namespace

void FirstPersonController::RegisterBindings(BindingBuilder<FirstPersonController>& b) {
    using Self = FirstPersonController;
    // Walk and Look are overloaded; the casts pick the two-float forms, as the bare address would
    // be ambiguous.
    b.Op("Walk", static_cast<void (Self::*)(float, float)>(&Self::Walk));
    b.Op("Look", static_cast<void (Self::*)(float, float)>(&Self::Look));
    b.Op("SetYawPitch", &Self::SetYawPitch);
    b.Field("controllerOn", &Self::controllerOn);
    b.Field("minPitch", &Self::minPitch);
    b.Field("maxPitch", &Self::maxPitch);
    b.Field("moveSpeed", &Self::moveSpeed);
    b.Field("lookSensitivity", &Self::lookSensitivity);
    b.Get("yaw", &Self::yaw);
    b.Get("pitch", &Self::pitch);
    b.Get("walkInput", &Self::walkInput);
    b.Get("position", [](const Self& c) { return c.transform().position(); });
    b.Field("cameraObject", &Self::cameraObject);
}

void FirstPersonController::Awake() { EnsureCamera(); }

// SetPitch calls this as well as Awake, so the view can be aimed before Awake has run.
GameObject& FirstPersonController::EnsureCamera() {
    if (cameraObject) return *cameraObject;
    cameraObject = gameObject().FindChild("Camera");
    if (!cameraObject) {
        GameObject& cam = world().CreateObject("Camera", &gameObject());
        cam.transform().localPosition = {0, eyeHeight, 0};
        cameraObject = RefOf(cam);
    }
    return *cameraObject;
}

void FirstPersonController::Walk(glm::vec2 input) {
    if (!controllerOn) return;
    const float length = glm::length(input);
    // Shorter inputs pass unscaled, so a half-pushed stick walks at half speed, while (1, 1)
    // becomes about (0.71, 0.71). A zero stick never reaches the division.
    walkInput_ = length > 1.0f ? input / length : input;
}

void FirstPersonController::Look(glm::vec2 deltaDegrees) {
    if (!controllerOn) return;
    const glm::vec2 d = deltaDegrees * lookSensitivity;
    // Pitch grows downward but the look delta grows upward, hence the minus: from pitch 10, a
    // scaled delta of 4 gives 6.
    SetYawPitch(yaw() + d.x, pitch() - d.y);
}

float FirstPersonController::yaw() const { return transform().eulerAngles().y; }

float FirstPersonController::pitch() const {
    if (!cameraObject) return 0;
    return SignedAngle(cameraObject->transform().localEulerAngles().x);
}

void FirstPersonController::SetYawPitch(float yawDegrees, float pitchDegrees) {
    transform().SetRotation(Euler(0, yawDegrees, 0));
    SetPitch(pitchDegrees);
}

void FirstPersonController::SetPitch(float pitchDegrees) {
    // Past straight up or down the view would turn over; the limits cannot allow that.
    const float low = std::clamp(minPitch, -90.0f, 90.0f);
    // Clamping from `low` upward keeps the range valid for std::clamp even when the limits are
    // crossed: 30 and 10 both become 30.
    const float high = std::clamp(maxPitch, low, 90.0f);
    const float p = std::clamp(pitchDegrees, low, high);
    EnsureCamera().transform().localRotation = Euler(p, 0, 0);
}

void FirstPersonController::ReAim(GameObject& marker) {
    transform().SetRotation(Euler(0, marker.transform().eulerAngles().y, 0));
    if (marker.childCount() > 0)
        SetPitch(SignedAngle(marker.GetChild(0).transform().localEulerAngles().x));
}

void FirstPersonController::Update() {
    if (!controllerOn) {
        walkInput_ = {0, 0};
        return;
    }
    if (walkInput_ == glm::vec2(0.0f)) return;
    // Walking follows the yaw only: looking down at the desk does not slow the guard down.
    const glm::quat heading = Euler(0, yaw(), 0);
    // The stick's y becomes z, the forward axis: at yaw 90, a stick of (0, 1) steps along +x.
    const glm::vec3 step = heading * glm::vec3(walkInput_.x, 0, walkInput_.y);
    transform().Translate(step * moveSpeed * world().time().deltaTime);
}

}  // namespace engine
